#include "desktop/version/version_info.h"

namespace calyphon::desktop {

Json app_version_info(const std::string& version) {
  // Json objects keep insertion order, and the page shows the record in this order.
  return Json{{"build", CALYPHON_BUILD_NUMBER}, {"build_date", CALYPHON_BUILD_DATE}, {"version", version}};
}

}  // namespace calyphon::desktop
