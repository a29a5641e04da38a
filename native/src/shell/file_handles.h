#pragma once
// Room for new file handles. Creating a web view opens sockets and shared memory inside WebKit,
// which aborts the whole program when the process has no handle left; asking first turns that
// into an error the caller can answer.

#include <string>

#include "common/result.h"

namespace calyphon::shell {

// About what WebKit opens in this process for one new view and its web process, with room to spare.
inline constexpr int kWebViewFileHandles = 64;
// About what a GLib call opens when it makes a main context of its own (a synchronous D-Bus call,
// launching a program), with room to spare: GLib, too, ends the process when it cannot.
inline constexpr int kGLibCallFileHandles = 16;

// Whether `count` more file handles can be opened now: each is taken and given back at once. The
// error is the system's text ("Too many open files").
Status file_handles_to_spare(int count);

// What a start-up that failed ends its message with when file handles are what is short: how many
// the program may have open and that the limit must be raised; empty when handles are not short.
std::string file_handle_advice();

}  // namespace calyphon::shell
