// Any bytes as a rich-text report: read whole, then as plain text and pages.
#include "report/RtfReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto doc = sorrelby::report::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
        (void)doc.plainText();
        (void)doc.pageCount();
        for (const auto& p : doc.paragraphs)
            for (const auto& r : p.runs) (void)doc.font(r.font);
    } catch (const sorrelby::report::RtfError&) {
    }
    return 0;
}
