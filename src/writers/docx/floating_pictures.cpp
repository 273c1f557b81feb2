/*
 * Saves a picture's bytes as a media part and returns the VML that shows it at its place on the
 * page. The next relationship id names both the file and the reference, and the entry is appended
 * to the links once the file is written.
 */
#include "writers/docx/floating_pictures.h"

#include <algorithm>
#include <string>

#include "util/file_helpers.h"
#include "util/number_format.h"
#include "util/paths.h"

std::wstring WriteFloatingPicture(const nsPDFData::PageImage& picture,
                                  const std::string& tempFolder, DocxLinks& links, int zIndex) {
    if (!picture.pixels || picture.byteCount <= 0) return {};
    // Only read here, so a failed write uses up no id. AddRelationship below hands out this same
    // number, as nothing is appended in between.
    const int32_t n = links.NextRelationshipId();
    const std::string file =
        JoinPath(tempFolder, "word/media/image/" + std::to_string(n) + ".jpeg");
    if (!WriteBytesToFile(file, picture.pixels.get(), static_cast<size_t>(picture.byteCount),
                          links.jobSignals))
        return {};
    // The target text is a filler: DocumentRelationshipsText builds a picture's path from its id.
    links.AddRelationship(kRelationshipPicture, L"image");
    const std::wstring place =
        L"position:absolute;margin-left:" + FloatToText(picture.x) + L"pt;margin-top:" +
        FloatToText(picture.y) + L"pt;width:" + FloatToText(picture.w) + L"pt;height:" +
        FloatToText(picture.h) +
        L"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;z-index:" +
        FormatInt(zIndex, 10);
    const std::wstring data = L"<v:imagedata r:id=\"rId" + IntToText(10, n) + L"\" o:title=\"\"/>";
    if (zIndex >= 0)
        return L"\n\t<w:pict>\n\t\t<v:shape style=\"" + place +
               L"\" type=\"#_x0000_t75\" stroked=\"f\">\n\t\t\t" + data +
               L"\n\t\t</v:shape>\n\t</w:pict>";
    // In a group, as every path behind the text is: LibreOffice stacks a lone picture below
    // the drawings of its z-index, whatever their order, a group among them.
    const int32_t x = PointsToTwips(picture.x), y = PointsToTwips(picture.y);
    // At least 1, so that a picture thinner than a twip, a twentieth of a point, does not give the
    // group a coordinate space of zero width or height.
    const int32_t w = std::max(PointsToTwips(picture.w), 1);
    const int32_t h = std::max(PointsToTwips(picture.h), 1);
    const std::wstring origin = FormatInt(x, 10) + L"," + FormatInt(y, 10);
    const std::wstring size = FormatInt(w, 10) + L"," + FormatInt(h, 10);
    // The group's coordinates start at the picture's own corner and span its own size, so the
    // inner shape fills the group exactly. At x = 72 points both coordorigin and left hold 1440.
    return L"\n\t<w:pict>\n\t\t<v:group style=\"" + place + L"\" coordorigin=\"" + origin +
           L"\" coordsize=\"" + size + L"\">\n\t\t\t<v:shape style=\"position:absolute;left:" +
           FormatInt(x, 10) + L";top:" + FormatInt(y, 10) + L";width:" + FormatInt(w, 10) +
           L";height:" + FormatInt(h, 10) + L"\" type=\"#_x0000_t75\" stroked=\"f\">\n\t\t\t\t" +
           data + L"\n\t\t\t</v:shape>\n\t\t</v:group>\n\t</w:pict>";
}
