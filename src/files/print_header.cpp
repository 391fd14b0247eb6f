/*
 * Writes a project's print size and resolution as two HEADER entries, each only when set, and
 * reads them back, turning anything unparsable or out of range into no value.
 */
#include "files/print_header.h"

#include "files/profile_values.h"

namespace {

constexpr const char* kSection = "HEADER";

}  // namespace

void WritePrintHeader(IniProfile& ini, const CProject& project) {
    if (!project.print_size.Empty())
        ini.Set(kSection, "print_size", FormatPrintSize(project.print_size));
    if (project.print_dpi > 0)
        ini.Set(kSection, "print_dpi", FormatInt(project.print_dpi));
}

void ReadPrintHeader(const IniProfile& profile, CProject& project) {
    project.print_size =
        ParsePrintSize(profile.Get(kSection, "print_size", "")).value_or(PrintSize{});
    const std::int32_t dpi = ParseInt(profile.Get(kSection, "print_dpi", "0"));
    // A missing key reads as "0" and ends as 0 through either branch.
    project.print_dpi = dpi >= kMinDpi && dpi <= kMaxDpi ? dpi : 0;
}
