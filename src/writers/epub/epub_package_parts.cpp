/*
 * Builds the book's container, NCX and package document by joining strings. Identifier and title
 * are inserted as they come, so markup characters in them must already be escaped. TocNcx and
 * ContentOpf must get the same identifier, because the NCX's dtb:uid has to match the package's
 * dc:identifier.
 */
#include "writers/epub/epub_package_parts.h"

namespace {

const wchar_t kOpfNamespace[] = L"http://www.idpf.org/2007/opf";

std::wstring Num(int32_t value) {
    return std::to_wstring(value);
}

}  // namespace

// A reader starts here to find the package document; the hrefs in that document are then relative
// to OEBPS.
std::wstring ContainerXml() {
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           L"<container version=\"1.0\" "
           L"xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
           L"\t<rootfiles>\n"
           L"\t\t<rootfile full-path=\"OEBPS/content.opf\" "
           L"media-type=\"application/oebps-package+xml\"/>\n"
           L"\t</rootfiles>\n"
           L"</container>";
}

// The single navigation point needs Text/1.html to exist, which holds for file counts from
// EpubFileCount, as that returns at least 1.
std::wstring TocNcx(const std::wstring& bookId, const std::wstring& escapedTitle) {
    return L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           L"<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\"\n"
           L"\t\"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n"
           L"<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">\n"
           L"\t<head>\n"
           L"\t\t<meta name=\"dtb:uid\" content=\"urn:uuid:" +
           bookId +
           L"\" />\n"
           L"\t\t<meta name=\"dtb:depth\" content=\"0\" />\n"
           L"\t\t<meta name=\"dtb:totalPageCount\" content=\"0\" />\n"
           L"\t\t<meta name=\"dtb:maxPageNumber\" content=\"0\" />\n"
           L"\t</head>\n"
           L"<docTitle>\n"
           L"\t<text>" +
           escapedTitle +
           L"</text>\n"
           L"</docTitle>\n"
           L"<navMap>\n"
           L"<navPoint id=\"navPoint-1\" playOrder=\"1\">\n"
           L"\t<navLabel>\n"
           L"\t\t<text>begin</text>\n"
           L"\t</navLabel>\n"
           L"\t<content src=\"Text/1.html\" />\n"
           L"</navPoint>\n"
           L"</navMap>\n"
           L"</ncx>";
}

std::wstring ContentOpf(const std::wstring& bookId, const std::wstring& escapedTitle,
                        const EpubManifest& manifest) {
    std::wstring opf = L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // unique-identifier names the id of the dc:identifier element below, so the two must change
    // together.
    opf += L"<package version=\"2.0\" unique-identifier=\"BookId\" xmlns=\"";
    opf += kOpfNamespace;
    opf += L"\">\n\t<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"";
    opf += kOpfNamespace;
    opf += L"\">\n\t\t<dc:identifier opf:scheme=\"UUID\" id=\"BookId\">urn:uuid:" + bookId +
           L"</dc:identifier>\n";
    opf += L"\t\t<dc:language>en</dc:language>\n";
    opf += L"\t\t<dc:title>" + escapedTitle + L"</dc:title>\n";
    // The cover meta has no line end of its own: the next element follows on its line.
    if (manifest.cover) opf += L"\t\t<meta name=\"cover\" content=\"cover.jpg\" />";
    opf += L"\t\t<meta name=\"Quorvel Paginor version\" content=\"5.2.0\" />\n";
    opf += L"\t\t<dc:date opf:event=\"modification\" xmlns:opf=\"";
    opf += kOpfNamespace;
    opf += L"\">2016-12-09</dc:date>\n\t</metadata>\n\t<manifest>\n";
    opf += L"\t\t<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n";
    // The ids begin with a letter because an XML id may not start with a digit. The spine refers
    // to these same ids.
    for (int32_t k = 1; k <= manifest.fileCount; ++k) {
        opf += L"\t\t<item id=\"x" + Num(k) + L".html\" href=\"Text/" + Num(k) +
               L".html\" media-type=\"application/xhtml+xml\"/>\n";
    }
    // Pictures and text files may share a number; the extension keeps x1.jpg and x1.html distinct
    // as ids.
    for (int32_t n : manifest.pictureNumbers) {
        opf += L"\t\t<item id=\"x" + Num(n) + L".jpg\" href=\"Images/" + Num(n) +
               L".jpg\" media-type=\"image/jpeg\"/>\n";
    }
    // The id must equal the content of the cover meta above, which is how EPUB 2 readers find the
    // cover picture.
    if (manifest.cover) {
        opf += L"\t\t<item id=\"cover.jpg\" href=\"Images/cover.jpg\" media-type=\"image/jpeg\"/>";
    }
    // The toc attribute refers to the manifest id of the NCX item.
    opf += L"\t</manifest>\n\t<spine toc=\"ncx\">\n";
    // The spine sets the reading order, and the same bounds as in the manifest loop give each
    // itemref its item.
    for (int32_t k = 1; k <= manifest.fileCount; ++k) {
        opf += L"\t\t<itemref idref=\"x" + Num(k) + L".html\"/>\n";
    }
    opf += L"\t</spine>\n</package>";
    return opf;
}
