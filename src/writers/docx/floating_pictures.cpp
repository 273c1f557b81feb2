#include "writers/docx/floating_pictures.h"

#include <string>

#include "util/file_helpers.h"
#include "util/number_format.h"
#include "util/paths.h"

std::wstring WriteFloatingPicture(const nsPDFData::PageImage& picture,
                                  const std::string& tempFolder, DocxLinks& links,
                                  bool behindText) {
    if (!picture.pixels || picture.byteCount <= 0) return {};
    const int32_t n = links.NextRelationshipId();
    const std::string file =
        JoinPath(tempFolder, "word/media/image/" + std::to_string(n) + ".jpeg");
    if (!WriteBytesToFile(file, picture.pixels.get(), static_cast<std::size_t>(picture.byteCount),
                          links.jobSignals))
        return {};
    links.AddRelationship(kRelationshipPicture, L"image");
    return L"\n\t<w:pict>\n\t\t<v:shape style=\"position:absolute;margin-left:" +
           FloatToText(picture.x) + L"pt;margin-top:" + FloatToText(picture.y) + L"pt;width:" +
           FloatToText(picture.w) + L"pt;height:" + FloatToText(picture.h) +
           L"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
           L"z-index:" +
           (behindText ? L"-10" : L"0") + L"\" type=\"#_x0000_t75\" stroked=\"f\">" +
           L"\n\t\t\t<v:imagedata r:id=\"rId" + IntToText(10, n) + L"\" o:title=\"\"/>" +
           L"\n\t\t</v:shape>\n\t</w:pict>";
}
