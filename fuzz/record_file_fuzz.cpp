// The record-file reader: the input's first bytes choose, field by field, whether an
// integer or a text is read next; the rest is the file. What is read is printed, as
// the program prints the texts and numbers it reads.
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  FuzzBytes bytes(data, size);
  const uint32_t choices = bytes.TakeByte() | (bytes.TakeByte() << 8) | (bytes.TakeByte() << 16) |
                           (static_cast<uint32_t>(bytes.TakeByte()) << 24);
  FuzzRun run;
  run.files()["fuzz.dat"] = bytes.Rest();
  run.Run([choices](Program& program) {
    Machine& machine = program.machine;
    machine.SetGraphicsMode();
    machine.OpenFile("fuzz.dat", FilePurpose::ReadRecords);
    for (int field = 0; field < 64 && !machine.AtEndOfFile(); ++field) {
      if ((choices >> (field % 32)) & 1) {
        machine.PrintText(machine.ReadTextField());
      } else {
        machine.PrintNumber(machine.ReadIntegerField());
      }
    }
    machine.CloseFile();
    // Reading past the end is the fatal report, which must come out whole too.
    machine.OpenFile("fuzz.dat", FilePurpose::ReadRecords);
    for (;;) machine.ReadIntegerField();
  });
  return 0;
}
