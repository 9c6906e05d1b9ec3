#pragma once

// What the launcher's buttons open: the installer package beside the program, and the pages of the
// product's web site and of the font's download site, built from the build's settings.
#include <string>
#include <string_view>

namespace Launcher {

struct SiteSettings {
    std::string productHost;    // host (and port) of the product and support pages
    std::string fontHost;       // host of the font's download page
    std::string fontPackageId;  // the font package's identifier on that site
};

// The settings this program was built with (launcher/Settings.h).
SiteSettings BuiltSiteSettings();

std::string ProductPage(const SiteSettings& settings);
std::string SupportPage(const SiteSettings& settings);
std::string FontDownloadPage(const SiteSettings& settings);

// Percent-encodes everything of `text` but the characters RFC 3986 leaves unreserved, for a query value.
std::string EncodeQueryValue(std::string_view text);

// The path of `fileName` in the folder of the program at `executablePath`: the folder's trailing
// separators are dropped and exactly one separator joins it to the name. A path without a folder
// stands for the current folder.
std::string PathBesideProgram(std::string_view executablePath, std::string_view fileName);

}  // namespace Launcher
