#pragma once
// An image file as a data URL, labelled by its extension only (the content is not examined).

#include <string>
#include <string_view>

#include "common/result.h"

namespace calyphon::metadata {

std::string image_mime_for_ext(std::string_view lower_ext);
// Fails with "File not found" for a missing path, else with the reader's error text.
Result<std::string> image_data_url(const std::string& path);

}  // namespace calyphon::metadata
