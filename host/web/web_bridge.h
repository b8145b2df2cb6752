// What the web host asks of its page: the functions of host/web/library_twofold.js,
// which hand over to the page's script (host/web/page.js). Times are milliseconds of
// the page's clock (performance.now()).
#pragma once

#include <cstdint>

namespace twofold {

// The kinds of the page's input records, four numbers each: the kind and its values.
enum class WebEventKind : int32_t {
  Position = 0,      // page x, page y
  Motion = 1,        // dx, dy (pointer locked)
  ButtonDown = 2,    // button bit
  ButtonUp = 3,      // button bit
  Key = 4,           // character, scan code
  KeyboardPlay = 5,  // 1 on, 0 off: the page's switch
};

inline constexpr int kWebEventRecordSize = 4;

// What a commit of the store's changes came to.
inline constexpr int kStoreFailed = 0;
inline constexpr int kStoreCommitted = 1;
inline constexpr int kStoreFull = 2;  // the browser's quota for the page is used up

}  // namespace twofold

extern "C" {

double twofold_now_milliseconds();
// The local time of day now, in milliseconds since midnight.
double twofold_local_time_of_day_milliseconds();
double twofold_refresh_interval_milliseconds();

// Copies up to `capacity` input records into `records` and returns how many it copied.
int twofold_take_events(int32_t* records, int capacity);
// Yields to the browser until the deadline or the next input, whichever comes first;
// an infinite deadline waits for the next input alone.
void twofold_wait_until(double deadlineMilliseconds);
// Yields to the browser for as short a time as it allows.
void twofold_yield();
void twofold_note_input_wait(int waiting);

// The pointer's picture, drawn once; RGBA, transparent around the arrow.
void twofold_set_pointer_picture(const uint8_t* rgba, int width, int height);
// Shows the page (640 x 480 RGBA; read only when pageChanged) and places the pointer.
void twofold_present(const uint8_t* rgba, int pageChanged, int pointerVisible, int pointerX,
                     int pointerY);

// Plays 48 kHz samples right after those played before; startsStretch when the speaker
// had fallen silent and these begin anew.
void twofold_play_samples(const int16_t* samples, int count, int startsStretch);

// Changes to the stored play directory, gathered and then written in one transaction:
// commit returns kStoreCommitted once they are all stored, kStoreFull or kStoreFailed
// when none of them could be.
void twofold_store_put(const char* name, const char* bytes, int size);
void twofold_store_remove(const char* name);
int twofold_store_commit();

void twofold_report_problem(const char* text);
void twofold_program_ended(int status);
}
