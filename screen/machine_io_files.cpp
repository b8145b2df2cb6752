// Record files, the help text's fixed records and the pictures, all through the host.
#include "screen/machine.h"

namespace twofold {

namespace {

// The program's files are a few kilobytes; this only keeps a stray huge file from
// being taken into memory whole.
constexpr size_t kMaxRecordFileBytes = size_t{4} << 20;

// The report's words for each cause of a failed write.
std::string_view WriteFailureMessage(WriteStatus status) {
  switch (status) {
    case WriteStatus::DiskFull:
      return "Disk full";
    case WriteStatus::PathNotFound:
      return "Path not found";
    case WriteStatus::PermissionDenied:
      return "Permission denied";
    case WriteStatus::Ok:
    case WriteStatus::AccessError:
      break;
  }
  return "Path/File access error";
}

}  // namespace

void Machine::OpenFile(std::string_view name, FilePurpose purpose) {
  if (file_.mode != RecordFileMode::Closed) CloseFile();
  RecordFile opened;
  opened.name = std::string(name);
  switch (purpose) {
    case FilePurpose::ReadRecords: {
      FileBytes read = host_.ReadFile(name, kMaxRecordFileBytes);
      if (read.status == FileStatus::NotFound) FatalError("File not found", name);
      if (read.status == FileStatus::AccessError) FatalError("Path/File access error", name);
      opened.mode = RecordFileMode::Reading;
      opened.data = std::string(TextUpToEndMark(read.bytes));
      break;
    }
    case FilePurpose::WriteRecords:
      // The lines are kept until CloseFile, which replaces the file in one piece.
      opened.mode = RecordFileMode::Writing;
      break;
    case FilePurpose::FixedRecords: {
      FileBytes read = host_.ReadFile(name, kMaxRecordFileBytes);
      // A file that is missing is created empty; one that cannot be read or created
      // reads as empty, which the help viewer shows as no text.
      if (read.status == FileStatus::NotFound) host_.ReplaceFile(name, {});
      opened.mode = RecordFileMode::Fixed;
      if (read.status == FileStatus::Ok) opened.data = std::move(read.bytes);
      break;
    }
  }
  file_ = std::move(opened);
}

void Machine::CloseFile() {
  RecordFile closing = std::move(file_);
  file_ = RecordFile{};
  if (closing.mode != RecordFileMode::Writing) return;
  StopUnlessWritten(host_.ReplaceFile(closing.name, closing.data), closing.name);
}

void Machine::StopUnlessWritten(const WriteResult& written, std::string_view name) {
  if (written.status == WriteStatus::Ok) return;
  FatalError(WriteFailureMessage(written.status), written.culprit.empty() ? name : written.culprit);
}

void Machine::WriteRecord(std::span<const RecordField> fields) {
  if (file_.mode != RecordFileMode::Writing) FatalError("Bad file mode", file_.name);
  file_.data.append(FormatRecord(fields));
}

int Machine::ReadIntegerField() {
  if (file_.mode != RecordFileMode::Reading) FatalError("Bad file mode", file_.name);
  const std::optional<int> value = ReadIntegerItem(file_.data, file_.position);
  if (!value) FatalError("Input past end of file", file_.name);
  return *value;
}

std::string Machine::ReadTextField() {
  if (file_.mode != RecordFileMode::Reading) FatalError("Bad file mode", file_.name);
  std::optional<std::string> text = ReadTextItem(file_.data, file_.position);
  if (!text) FatalError("Input past end of file", file_.name);
  return std::move(*text);
}

bool Machine::AtEndOfFile() {
  switch (file_.mode) {
    case RecordFileMode::Reading:
      return NoItemLeft(file_.data, file_.position);
    case RecordFileMode::Fixed:
      return file_.fixedAtEnd;
    case RecordFileMode::Writing:
    case RecordFileMode::Closed:
      break;
  }
  return true;
}

void Machine::DeleteFile(std::string_view name) {
  if (!host_.FileExists(name)) FatalError("File not found", name);
  if (!host_.RemoveFile(name)) FatalError("Path/File access error", name);
}

FixedRecord Machine::ReadFixedRecord(int recordNumber) {
  if (file_.mode != RecordFileMode::Fixed) FatalError("Bad file mode", file_.name);
  const FixedRecord record = FixedRecordAt(file_.data, recordNumber);
  file_.fixedAtEnd = record.atEnd;
  return record;
}

void Machine::CopyFile(std::string_view name, std::string_view copyName) {
  const FileBytes read = host_.ReadFile(name, kMaxRecordFileBytes);
  if (read.status != FileStatus::Ok) return;
  StopUnlessWritten(host_.ReplaceFile(copyName, read.bytes), copyName);
}

bool Machine::FileExists(std::string_view name) {
  return host_.FileExists(name);
}

FileBytes Machine::ReadBinaryFile(std::string_view name, size_t maxBytes) {
  return host_.ReadFile(name, maxBytes);
}

}  // namespace twofold
