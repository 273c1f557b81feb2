/*
 * Builds the RTF text of a picture as a drawing shape, with the JPEG bytes inline as hex. The
 * shape writer assembles everything before the data as one string, then a helper adds the digits
 * and closing braces in a single allocation.
 */
#include "writers/rtf/rtf_pictures.h"

#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_text.h"

std::string WriteRtfPictureHeader(RtfVariant variant, float width, float height) {
    // Scale stays 100 and crops 0, so the goal sizes alone set the drawn size. The final newline
    // ends the control word; otherwise leading hex digits would be read as its parameter.
    return "\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0"
           "\\picwgoal" +
           RtfVariantTwips(variant, width) + "\\pichgoal" + RtfVariantTwips(variant, height) +
           "\\jpegblip\n";
}

namespace {

// Needs room for 2 * count characters at `out` and adds no terminator; byte 0x3f becomes "3f".
void HexInto(size_t count, const uint8_t* bytes, char* out) {
    static const char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
}

// The picture's bytes in hex between `head` and `tail`; the digits are most of a document:
// written once, in place.
std::string WithPictureBytes(const std::string& head, const nsPDFData::PageImage& image,
                             const std::string& tail) {
    // Null pixels or a non-positive count give no digits, yet the groups still close.
    const size_t count =
        image.pixels && image.byteCount > 0 ? static_cast<size_t>(image.byteCount) : 0;
    std::string out;
    out.reserve(head.size() + 2 * count + tail.size());
    out += head;
    const size_t at = out.size();
    out.resize(at + 2 * count);
    HexInto(count, image.pixels.get(), out.data() + at);
    out += tail;
    return out;
}

}  // namespace

void BytesToHexText(size_t count, const uint8_t* bytes, std::string& target) {
    target.resize(2 * count);
    HexInto(count, bytes, target.data());
}

std::string WriteRtfPictureShape(RtfVariant variant, RtfShapeIds& ids,
                                 const nsPDFData::PageImage& image, RtfShapeAnchor place) {
    const int id = ids.Next();
    const std::string head =
        "\n{\\shp{\\*\\shpinst" +
        WriteRtfShapeHeader(variant, image.x, image.y, image.x + image.w, image.y + image.h, id,
                            place) +
        WriteRtfIntProperty("shapeType", 75) + WriteRtfIntProperty("fLine", 0) +
        WriteRtfIntProperty("fBehindDocument", 1) + "\n{\\sp{\\sn pib}{\\sv {\\pict" +
        WriteRtfPictureHeader(variant, image.w, image.h);
    // Closes pict, sv, sp, shpinst and shp, innermost first.
    return WithPictureBytes(head, image, "}}}}}");
}
