/*
 * Builds the strings the launcher hands to the desktop's opener: three https addresses made from
 * the host names and the package identifier in SiteSettings, and the path of a file beside the
 * program. Only the identifier is percent-encoded; the hosts go in as they stand, so they may
 * carry a port.
 */
#include "launcher/Addresses.h"

#include "launcher/Settings.h"

namespace Launcher {

SiteSettings BuiltSiteSettings() {
    return {kProductHost, kFontHost, kFontPackageId};
}

std::string ProductPage(const SiteSettings& settings) {
    return "https://" + settings.productHost + "/fenna/";
}

std::string SupportPage(const SiteSettings& settings) {
    return "https://" + settings.productHost + "/fenna/support/";
}

std::string FontDownloadPage(const SiteSettings& settings) {
    return "https://" + settings.fontHost +
           "/downloads/details.aspx?FamilyID=" + EncodeQueryValue(settings.fontPackageId) + "&displayLang=ja";
}

std::string EncodeQueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // A plain char may be negative for bytes of UTF-8, and the shift below would then index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: a space, 0x20, becomes %20.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string PathBesideProgram(std::string_view executablePath, std::string_view fileName) {
    const size_t slash = executablePath.rfind('/');
    if (slash == std::string_view::npos) return "./" + std::string(fileName);
    // "/opt/a//setup" leaves "/opt/a"; "/setup" leaves an empty folder, and the result is then "/"
    // and the name.
    std::string_view folder = executablePath.substr(0, slash);
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    std::string path(folder);
    path += '/';
    path += fileName;
    return path;
}

}  // namespace Launcher
