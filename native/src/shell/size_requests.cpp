#include "shell/size_requests.h"

#include <algorithm>
#include <utility>

namespace calyphon::shell {

void SizeRequests::asked(PixelSize size) {
  pending_.push_back({size, since_read_});
  if (pending_.size() > kKept) pending_.pop_front();
}

bool SizeRequests::configured(PixelSize size) {
  // A move, or the same size reported twice (the window manager's own note and the server's).
  if (current_ == size) return false;
  const std::optional<PixelSize> before = std::exchange(current_, size);
  owed_.reset();
  auto ours = std::find_if(pending_.begin(), pending_.end(), [&](const Request& r) { return r.size == size; });
  if (ours == pending_.end()) {
    if (!before || before->width != size.width) {
      since_read_ = size;
      for (Request& request : pending_) request.overtaken_by = size;
    }
    return false;
  }
  owed_ = ours->overtaken_by;
  // Requests before this one that never landed were answered otherwise; they are no longer awaited.
  pending_.erase(pending_.begin(), ours + 1);
  if (owed_ && owed_->width == size.width) owed_.reset();
  return owed_.has_value();
}

std::optional<PixelSize> SizeRequests::give_back() {
  auto size = std::exchange(owed_, std::nullopt);
  if (size) asked(*size);
  return size;
}

}  // namespace calyphon::shell
