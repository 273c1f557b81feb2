#include "writers/rtf/rtf_pictures.h"

#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_text.h"

std::string WriteRtfPictureHeader(RtfVariant variant, float width, float height) {
    auto twips = [variant](float v) {
        return variant == RtfVariant::kOcr ? RtfNum(TruncatedTwips(v)) : RtfTwips(v);
    };
    return "\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0"
           "\\picwgoal" +
           twips(width) + "\\pichgoal" + twips(height) + "\\jpegblip\n";
}

std::string WriteRtfPictureProperties() {
    return "{\\*\\picprop" + WriteRtfIntProperty("shapeType", 75) +
           WriteRtfIntProperty("fFlipH", 0) + WriteRtfIntProperty("fFlipV", 0) +
           WriteRtfIntProperty("pibFlags", 2) + WriteRtfIntProperty("fLine", 0) + "}";
}

void BytesToHexText(size_t count, const uint8_t* bytes, std::string& target) {
    static const char kDigits[] = "0123456789abcdef";
    target.resize(2 * count);
    for (size_t i = 0; i < count; ++i) {
        target[2 * i] = kDigits[bytes[i] >> 4];
        target[2 * i + 1] = kDigits[bytes[i] & 15];
    }
}

std::string WriteRtfPicture(RtfVariant variant, const nsPDFData::PageImage& image) {
    const std::string head = "{\\*\\shppict{\\pict" +
                             WriteRtfPictureHeader(variant, image.w, image.h) +
                             WriteRtfPictureProperties();
    const std::string tail =
        "}{\\par}\\pard \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 {\\par}}";
    const size_t count =
        image.pixels && image.byteCount > 0 ? static_cast<size_t>(image.byteCount) : 0;
    std::string out;
    out.reserve(head.size() + 2 * count + tail.size());
    out += head;
    std::string hex;
    BytesToHexText(count, image.pixels.get(), hex);
    out += hex;
    out += tail;
    return out;
}
