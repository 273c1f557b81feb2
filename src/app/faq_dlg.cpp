/*
 * Builds the FAQ window completely in its constructor: a table of fixed texts becomes labels,
 * links are laid over them and a Close button ends the dialog. Every place is given in dialog
 * units, and controls are found again by an object name made of "id" and their number. The address
 * from ReadWebHost supplies the support address inside the first answer, the e-mail link and the
 * link to the site. After construction, the one thing a caller can change is the note at the
 * bottom, through SetHideOnceNote.
 */
#include "app/faq_dlg.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QUrl>

#include "app/dialog_units.h"
#include "controls/hyper_link.h"
#include "platform/ui_services.h"
#include "platform/web_host.h"

namespace {

// One label of the window. The question flag picks the bold font over the regular one, and the
// text is read as UTF-8.
struct Entry {
    int id;
    bool question;
    const char* text;
    QRect at;
};

// The maker's support address: "support@" and the host of the maker's site; empty without one.
QString SupportAddress() {
    // QUrl finds a host only where the address has a scheme. A bare host name parses as a path, so
    // its host is empty and the support address is empty too.
    const QString host = QUrl(QString::fromStdString(ReadWebHost())).host();
    return host.isEmpty() ? QString() : QStringLiteral("support@") + host;
}

QString GuaranteeText() {
    const QString address = SupportAddress();
    // Decoded as UTF-8 because of the curly apostrophe; the other pieces are plain ASCII.
    const QString start = QString::fromUtf8(
        "Quorvel Software offers 100% money back guarantee, and if you have any PDF that our app "
        "can\u2019t convert properly, please contact us");
    const QString end = QStringLiteral(", our support team will convert it for you manually.");
    // Without an address the " via " goes as well, so the sentence still reads on from "contact
    // us" to the comma.
    return address.isEmpty() ? start + end : start + QStringLiteral(" via ") + address + end;
}

QString Page(const char* path) {
    return QString::fromStdString(WebAddress(path));
}

}  // namespace

CDlgShowFAQ::CDlgShowFAQ(UiServices* ui, QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "CDlgShowFAQ", "Frequently asked questions (FAQ)", DialogSize(464, 304));
    // Arial 16 units high, its cell: an em of 13 pixels and a bit.
    regular_ = QFont(QStringLiteral("Arial"));
    regular_.setPixelSize(13);
    // Copied after the size is set, so both fonts have the same height. Both must be ready before
    // the first label or link is made.
    bold_ = regular_;
    bold_.setBold(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The answer with id 1156 has no row here because its text is put together at run time. Links
    // are placed by hand over the blank end of an answer, so a changed text or rectangle here may
    // need its link moved too.
    const Entry entries[] = {
        {1155, true, "What can you do if the app doesn\u2019t convert your PDF correctly?",
         DialogUnits(7, 7, 446, 13)},
        {1157, true, "Why the output Word document is not exactly the same as original PDF? ",
         DialogUnits(7, 52, 446, 12)},
        {1165, false,
         "PDF and Microsoft Office are totally different document formats. We rebuild Word "
         "document as accurate as possible, but some unsupported elements won\u2019t be "
         "preserved.",
         DialogUnits(7, 64, 446, 32)},
        {1158, true, "Why you can\u2019t edit the output document, it\u2019s image-only? ",
         DialogUnits(7, 98, 446, 10)},
        {1166, false,
         "If you get the output Word with uneditable image only, your PDF may be a scanned "
         "document. In this case, OCR function is needed for text recognition and extraction.",
         DialogUnits(7, 110, 446, 30)},
        {1159, true, "Why the font changed after conversion? ", DialogUnits(7, 143, 446, 10)},
        {1167, false,
         "Fonts will vary at times after conversion. The app will match the font in PDF with the "
         "font in your system Font Book. It chooses the closest match if it can\u2019t find the "
         "same font.",
         DialogUnits(7, 155, 446, 21)},
        {1160, true, "Why does the text become gibberish characters in output Word document? ",
         DialogUnits(7, 186, 446, 10)},
        {1161, false,
         "If the encoding information within PDF is not correct or missing, the system and Word "
         "won\u2019t display the text content correctly.",
         DialogUnits(7, 197, 446, 21)},
        {1162, true, "Have difficulty editing the output Office document? ",
         DialogUnits(7, 227, 446, 11)},
        {1163, false,
         "Many tricks that help you easily edit the output office document, learn more here.",
         DialogUnits(7, 238, 446, 11)},
        {1164, false, "More FAQ and tutorials, please visit our official website: ",
         DialogUnits(7, 260, 446, 11)},
        {1176, false, "This window shows only once, you can show this FAQ in Help menu.",
         DialogUnits(7, 280, 361, 11)},
    };
    // Made before the loop so that later labels stack above it: it reaches from 20 down to 57
    // units, while the next question starts at 52.
    QLabel* answer = AddDialogLabel(this, GuaranteeText(), DialogUnits(7, 20, 446, 37), 1156);
    answer->setFont(regular_);
    for (const Entry& entry : entries) {
        QLabel* label = AddDialogLabel(this, QString::fromUtf8(entry.text), entry.at, entry.id);
        label->setWordWrap(true);
        label->setFont(entry.question ? bold_ : regular_);
    }
    answer->setWordWrap(true);

    // The e-mail link stays hidden: the address is in the answer's text.
    AddLink(1168, QStringLiteral("Learn More"), QStringLiteral("mailto:") + SupportAddress(),
            DialogUnits(378, 30, 50, 13), ui);
    // The lookup relies on the link bearing the name id1168. findChild gives null for a name that
    // is absent, and the result is used unchecked.
    findChild<QWidget*>(QStringLiteral("id1168"))->hide();
    // Lies inside answer 1165, which spans 64 to 96 units down; the link starts at 74, on the
    // answer's second line of text.
    AddLink(1169, QStringLiteral("Learn More"), Page("/faq/pdf-converter-accuracy.html"),
            DialogUnits(248, 74, 50, 11), ui);
    AddLink(1171, QStringLiteral("Learn More"), Page("/faq/convert-scanned-pdf.html"),
            DialogUnits(214, 120, 50, 11), ui);
    AddLink(1172, QStringLiteral("Learn More"), Page("/faq/pdf-converter-font-issue.html"),
            DialogUnits(231, 165, 50, 11), ui);
    AddLink(1173, QStringLiteral("Learn More"), Page("/faq/pdf-converter-encoding.html"),
            DialogUnits(46, 207, 50, 11), ui);
    AddLink(1174, QStringLiteral("Learn More"), Page("/faq/format-output-word-document.html"),
            DialogUnits(323, 238, 50, 11), ui);
    // The site's address is both the visible text and the target, whole as it was read, unlike the
    // support address, which takes just its host.
    const QString site = QString::fromStdString(ReadWebHost());
    AddLink(1175, site, site, DialogUnits(222, 260, 112, 11), ui);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("id1"));
    close->setGeometry(DialogUnits(376, 275, 55, 17));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Must come after the loop, which makes the label 1176 that this call looks up. A caller that
    // wants the note shown passes 0 afterwards.
    SetHideOnceNote(1);
}

// Makes one link as a child of the dialog, in the bold font.
void CDlgShowFAQ::AddLink(int id, const QString& label, const QString& target, const QRect& at,
                          UiServices* ui) {
    HyperLink* link = AddWebLink(this, label, target, id, at, ui);
    link->SetLinkFont(bold_);
    // Links sit over the answers' text; they stay on top of it.
    link->raise();
}

// The value is kept as given and just 0 shows the note, so 2 or -1 hides it as 1 does.
void CDlgShowFAQ::SetHideOnceNote(int hide) {
    hideOnceNote_ = hide;
    findChild<QWidget*>(QStringLiteral("id1176"))->setVisible(hide == 0);
}
