// What the web host asks of its page: the functions of host/web/library_twofold.js,
// which hand over to the page's script (host/web/page.js). Times are milliseconds of
// the page's clock (performance.now()).
#pragma once

#include <cstdint>

namespace twofold {

// The kinds of the page's input records, four numbers each: the kind and its values.
enum class WebEventKind : int32_t {
  Position = 0,      // x, y in the canvas's device pixels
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

// The host the page's calls (the end of host/web/web_host.cpp) go to, for as long as it
// lives; and the game's listener its question about the deal in play goes to
// (web_main.cpp).
void twofold_register_host(void* host);
void twofold_register_game(void* deal, void* record);

// A file of the record of games, whole, for the page's store (an empty one where a
// record was kept aside); and a problem of the record, for the line below the page.
void twofold_record_keep(const char* name, const char* bytes, int size);
void twofold_record_problem(const char* text);
// Puts the dirty rectangle of the page's pixels (width x height RGBA, the page scaled
// into its rectangle of the canvas, whose top-left corner is at left, top) onto the
// canvas; arrowDrawn with the page pixel the pointer's arrow is drawn at.
void twofold_show_canvas(const uint8_t* rgba, int width, int height, int left, int top, int dirtyX,
                         int dirtyY, int dirtyWidth, int dirtyHeight, int arrowDrawn, int arrowX,
                         int arrowY);
// The program presented a frame (for the page's trace); firstPicture when it is the
// first to show more than one colour.
void twofold_note_present(int firstPicture);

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
