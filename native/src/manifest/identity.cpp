/*
 * Copies each identity constant into an owned std::string of a shell::Identity.
 */
#include "manifest/identity.h"

namespace calyphon::manifest {

shell::Identity identity() {
  return shell::Identity{
      .product_name = std::string(kProductName),
      .version = std::string(kVersion),
      .identifier = std::string(kBundleIdentifier),
      .package_name = std::string(kPackageName),
      .description = std::string(kPackageDescription),
      .authors = std::string(kPackageAuthors),
  };
}

}  // namespace calyphon::manifest
