/*
 * Builds the XML element of one page picture and writes the picture's bytes to its media file.
 * Relationship ids come from the SlideContext, the link's first and then the picture's, and the
 * markup refers to both by those ids. The element is returned whether or not the file could be
 * written; a failure reaches the caller only through `written`.
 */
#include "writers/pptx/slide_picture.h"

#include "util/file_helpers.h"
#include "writers/pptx/pptx_lengths.h"

std::wstring WritePicture(SlideContext& slide, const nsPDFData::PageImage& picture, int32_t shapeId,
                          int32_t number, const std::string& mediaPath, bool& written) {
    std::wstring link;
    // A kind of -1 means no link; an id of 0 from AddLink also leaves the picture without a
    // hyperlink.
    if (picture.linkKind != -1) {
        const int32_t id = slide.AddLink(picture.linkKind, picture.linkTarget);
        if (id != 0) link = Indent(6) + HyperlinkElement(id, picture.linkKind);
    }
    const int32_t blip = slide.AddPicture(number);
    std::wstring xml = Indent(3) + L"<p:pic>" + Indent(4) + L"<p:nvPicPr>" + Indent(5) +
                       L"<p:cNvPr id=\"" + Num(shapeId) + L"\" name=\"Picture " + Num(shapeId) +
                       L"\">" + link + Indent(5) + L"</p:cNvPr>" + Indent(5) + L"<p:cNvPicPr>" +
                       Indent(6) + L"<a:picLocks noChangeAspect=\"1\" />" + Indent(5) +
                       L"</p:cNvPicPr>" + Indent(5) + L"<p:nvPr />" + Indent(4) + L"</p:nvPicPr>";
    xml += Indent(4) + L"<p:blipFill>" + Indent(5) + L"<a:blip r:embed=\"rId" + Num(blip) +
           L"\" />" + Indent(5) + L"<a:stretch>" + Indent(6) + L"<a:fillRect />" + Indent(5) +
           L"</a:stretch>" + Indent(4) + L"</p:blipFill>";
    xml += Indent(4) + L"<p:spPr>" + Indent(5) + L"<a:xfrm>" + Indent(6) + L"<a:off x=\"" +
           slide.Emu(picture.x) + L"\" y=\"" + slide.Emu(picture.y) + L"\" />" + Indent(6) +
           L"<a:ext cx=\"" + slide.Extent(picture.w) + L"\" cy=\"" + slide.Extent(picture.h) +
           L"\" />" + Indent(5) + L"</a:xfrm>" + Indent(5) + L"<a:prstGeom prst=\"rect\">" +
           Indent(6) + L"<a:avLst />" + Indent(5) + L"</a:prstGeom>" + Indent(4) + L"</p:spPr>" +
           Indent(3) + L"</p:pic>";
    // A missing buffer or a negative count becomes a length of 0, so the cast cannot yield a huge
    // size.
    const std::size_t count =
        picture.byteCount > 0 && picture.pixels ? static_cast<std::size_t>(picture.byteCount) : 0;
    // Never set back to true, so one flag can gather the results of many pictures.
    if (!WriteBytesToFile(mediaPath, picture.pixels.get(), count, slide.jobSignals))
        written = false;
    return xml;
}
