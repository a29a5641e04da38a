#pragma once
// Keeps a size the program asks a window for from undoing a width the user gave it meanwhile. The
// program asks for a size it worked out from the size it last read; when the user resizes the
// window after that, and the program's request reaches the window manager after the user's, the
// window ends at the program's older width, and the program, reading it back, sees its own
// request answered. So the sizes the window reports are told apart: those the program asked for,
// and new widths from outside (the user, through the window manager; a size with the width the
// window already had is the window manager fitting it to its limits, not a choice of width). When
// a size the program asked for lands after a new width from outside that came since the program
// last read the size before asking, the window is given the outside size back, and the program answers that one as a
// resize of the user's. Whole pixels, as the window system reports them. Event-loop thread only.

#include <cstddef>
#include <deque>
#include <optional>

namespace calyphon::shell {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

class SizeRequests {
 public:
  // The program read the window's size: the widths from outside so far are known to it.
  void read() { since_read_.reset(); }
  // The program asks for `size`.
  void asked(PixelSize size);
  // The window now has `size`. Whether it owes the user a size (see give_back): this is a size
  // the program asked for, landing after a new width from outside that came since the program
  // read the size it was worked out from.
  bool configured(PixelSize size);
  // The outside size owed, to give the window back, as long as no other size came since it was
  // owed; once. It counts as asked for.
  std::optional<PixelSize> give_back();

 private:
  struct Request {
    PixelSize size;
    std::optional<PixelSize> overtaken_by;  // the last new width from outside since it was asked
  };
  // Requests not yet seen landing, oldest first; a few at most, since a window manager may give a
  // window another size than the one asked for, which then never lands.
  static constexpr std::size_t kKept = 8;
  std::deque<Request> pending_;
  std::optional<PixelSize> since_read_;  // the last new width from outside since the last read
  std::optional<PixelSize> owed_;
  std::optional<PixelSize> current_;
};

}  // namespace calyphon::shell
