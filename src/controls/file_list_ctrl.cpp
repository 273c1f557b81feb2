/*
 * Keeps a five-column list whose state lives in the tree items themselves: the cell texts, the
 * link look of the output column and an image number stored beside the icon. User events end in
 * Report or in another handler, and each handler is tested before the call, so an unset one is
 * skipped. Rows count from 0 here and in fileSelected, while outputName takes row + 1. The
 * selection and the current row are separate, and KeepMarkedRowSelected uses the second to restore
 * the first.
 */
#include "controls/file_list_ctrl.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include "controls/list_pictures.h"
#include "controls/skin_header_ctrl.h"

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header, seen first, is what lets other files link to this one.
const QString kLockToolTip =
    QStringLiteral("Please click lock icon to input user password or ownerpassword");

namespace {

const QColor kRowText(65, 65, 65);
const QColor kLinkText(0, 0, 255);
constexpr int kImageRole = Qt::UserRole;
constexpr int kToolTipMax = 79;

// What column 4 shows before and during a conversion, never a link.
const QStringList kPlainOutputWords = {"docx",    "pptx",   "xlsx",      "csv", "txt",
                                       "epub",    "Html",   "image",     "doc", "rtf",
                                       "Skipped", "Failed", "Waiting..."};

QFont ArialPixels(int pixels, bool underline) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setUnderline(underline);
    return font;
}

}  // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent)
    : QTreeWidget(parent), header_(new CSkinHeaderCtrl(this)), linkFont_(ArialPixels(15, true)) {
    setHeader(header_);
    // Without this the last column would stretch to the edge and ignore the share that
    // SetColumnWidthsFor gives it.
    header_->setStretchLastSection(false);
    setColumnCount(5);
    setHeaderLabels({"No.", "Input File", "File Size", "Pages", "Output File"});
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setIconSize(QSize(kFileListIconSize, kFileListIconSize));
    setFont(ArialPixels(15, false));
    // mouseMoveEvent needs moves that come without a pressed button to switch the hand cursor.
    setMouseTracking(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, kRowText);
    setPalette(colours);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

// The shares add up to a little under 97 percent, and fractions are cut off: a width of 1000 gives
// 118, 330, 135, 105 and 280, together 968.
void CListCtrlEx::SetColumnWidthsFor(int width) {
    setColumnWidth(kColNumber, static_cast<int>(width * 11.8 / 100));
    setColumnWidth(kColInput, width * 33 / 100);
    setColumnWidth(kColSize, static_cast<int>(width * 13.5 / 100));
    setColumnWidth(kColPages, static_cast<int>(width * 10.5756 / 100));
    setColumnWidth(kColOutput, width * 28 / 100);
}

int CListCtrlEx::AppendRow(int image) {
    const int row = topLevelItemCount();
    // Building the item with the tree as parent appends it at once, so SetImageIndex below can
    // already find it by row.
    auto* item = new QTreeWidgetItem(this);
    item->setText(kColNumber, QString::number(row + 1));
    for (int column = 0; column < columnCount(); ++column) item->setForeground(column, kRowText);
    SetImageIndex(row, image);
    return row;
}

void CListCtrlEx::SetCellText(int row, int column, const QString& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    item->setText(column, text);
    // Only the output column changes its look with its text. Both branches set colour and font, so
    // a cell going from an output name back to "Waiting..." loses its blue underline.
    if (column != kColOutput) return;
    const bool link = IsLinkText(text);
    item->setForeground(column, link ? kLinkText : kRowText);
    item->setFont(column, link ? linkFont_ : font());
}

QString CListCtrlEx::CellText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

int CListCtrlEx::ImageIndex(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(kColNumber, kImageRole).toInt() : -1;
}

void CListCtrlEx::SetImageIndex(int row, int image) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    // The number is stored because the icon can't give it back: images 0 and 1 share the file
    // icon. ImageIndex reads it from the same role.
    item->setData(kColNumber, kImageRole, image);
    item->setIcon(kColNumber, image == kImageLocked ? LockIcon24() : FileIcon24());
}

void CListCtrlEx::RemoveRow(int row) {
    // Taking an item out passes its ownership to the caller, hence the delete; a row out of range
    // yields null, which delete ignores.
    delete takeTopLevelItem(row);
}

int CListCtrlEx::FirstSelectedRow() const {
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected()) return row;
    }
    return -1;
}

int CListCtrlEx::SelectedCount() const {
    int count = 0;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected()) ++count;
    }
    return count;
}

int CListCtrlEx::SelectionMark() const {
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

void CListCtrlEx::SelectOnly(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    clearSelection();
    // NoUpdate moves the current row without touching the selection, which the next line sets by
    // itself.
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
    scrollToItem(item);
}

bool CListCtrlEx::IsFailureText(const QString& text) {
    return text.startsWith(QLatin1String("Failed: "));
}

// The word list is matched against the whole cell, case included: "docx" is plain, "report.docx"
// is a link. A bare "Failed" is caught by the list, "Failed: " plus a reason by the prefix test.
bool CListCtrlEx::IsLinkText(const QString& text) {
    return !text.isEmpty() && !kPlainOutputWords.contains(text, Qt::CaseSensitive) &&
           !IsFailureText(text);
}

QString CListCtrlEx::ToolTipText(int row, int column) const {
    QString text;
    if (column == kColNumber && ImageIndex(row) == kImageLocked) {
        text = kLockToolTip;
    } else if (column == kColOutput && IsFailureText(CellText(row, column))) {
        // The reason is what the user needs to mend the cause: it is shown whole.
        return CellText(row, column);
    } else if (column == kColOutput && handlers_.outputName) {
        text = QString::fromStdWString(handlers_.outputName(row + 1));
    }
    // 66 + 3 + 10 makes exactly 79, so a text of 100 characters comes out at the limit, with the
    // end of the name still readable.
    if (text.size() > kToolTipMax) text = text.left(66) + "..." + text.right(10);
    return text;
}

QMenu* CListCtrlEx::MakeContextMenu() {
    auto* menu = new QMenu(QStringLiteral("Operation"), this);
    menu->setObjectName(QStringLiteral("id129"));
    QAction* remove = menu->addAction(QStringLiteral("Remove This Item"));
    remove->setObjectName(QStringLiteral("id32771"));
    // The enabled states are fixed when the menu is built, so a menu has to be made afresh for
    // each opening.
    remove->setEnabled(!batchRunning_);
    connect(remove, &QAction::triggered, this, [this] {
        if (handlers_.removeItems) handlers_.removeItems();
    });
    QAction* clear = menu->addAction(QStringLiteral("Clear All Items"));
    clear->setObjectName(QStringLiteral("id32772"));
    clear->setEnabled(!batchRunning_);
    connect(clear, &QAction::triggered, this, [this] {
        if (handlers_.clearItems) handlers_.clearItems();
    });
    QAction* password = menu->addAction(QStringLiteral("Input Password"));
    password->setObjectName(QStringLiteral("id32773"));
    const int first = FirstSelectedRow();
    password->setEnabled(SelectionMark() >= 0 && SelectedCount() == 1 &&
                         ImageIndex(first) == kImageLocked);
    connect(password, &QAction::triggered, this, [this] {
        // The selection is read again when the action fires, not taken from the time the menu was
        // built.
        const int row = FirstSelectedRow();
        if (row < 0 && RowCount() == 0) return;
        Report(row, kColNumber);
    });
    return menu;
}

void CListCtrlEx::Report(int row, int column) {
    if (handlers_.fileSelected) handlers_.fileSelected(row, column);
}

bool CListCtrlEx::PointerInside() const {
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

// The column is filled in even when the result is -1: a point in column 2 of a row gives -1 with
// column 2, and mouseReleaseEvent relies on that. Only a point outside the rows leaves column at
// -1.
int CListCtrlEx::CellHitTest(const QPoint& point, int& column) const {
    const QModelIndex index = indexAt(point);
    column = index.isValid() ? index.column() : -1;
    if (!index.isValid() || index.parent().isValid()) return -1;
    if (column != kColNumber && column != kColInput && column != kColOutput) return -1;
    return index.row();
}

// Has a side effect: a blocked click still gives the list the focus. The release and move handlers
// therefore ask the handler directly instead of calling this.
bool CListCtrlEx::ClicksBlocked() {
    if (!handlers_.clicksBlocked || !handlers_.clicksBlocked()) return false;
    setFocus();
    return true;
}

// Covers a click that leaves nothing selected, such as Ctrl+click on the only selected row: the
// current row is selected again and reported with column 3.
void CListCtrlEx::KeepMarkedRowSelected() {
    if (FirstSelectedRow() >= 0) return;
    const int mark = SelectionMark();
    if (mark < 0) return;
    SelectOnly(mark);
    Report(mark, 3);
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && event->key() == Qt::Key_A) {
        for (int row = 0; row < RowCount(); ++row) topLevelItem(row)->setSelected(true);
        Report(0, 3);
        return;
    }
    if (control || (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)) {
        // The list's own keyboard navigation stays off; other keys go to the window.
        event->ignore();
        return;
    }
    const bool down = event->key() == Qt::Key_Down;
    // The keys follow the pointer, not the focus alone: with the pointer outside the list they
    // scroll the preview and leave the selection alone.
    if (!PointerInside()) {
        if (handlers_.previewScrollStep) handlers_.previewScrollStep(down ? 1 : 0);
        return;
    }
    const int first = FirstSelectedRow();
    // Counts from the topmost selected row: with rows 1 and 3 selected, Down goes to 2. With none
    // selected first is -1, so Down picks row 0 and Up does nothing. At either end target stays -1
    // and nothing is reported.
    int target = -1;
    if (down && first + 1 < RowCount()) target = first + 1;
    if (!down && first >= 1) target = first - 1;
    if (target < 0) return;
    SelectOnly(target);
    Report(target, 3);
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event) {
    if (ClicksBlocked()) return;
    if (!indexAt(event->position().toPoint()).isValid()) {
        // Empty space: the selection stays as it was.
        setFocus();
        KeepMarkedRowSelected();
        return;
    }
    QTreeWidget::mousePressEvent(event);
    KeepMarkedRowSelected();
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (handlers_.clicksBlocked && handlers_.clicksBlocked()) return;
    int column = -1;
    const int hit = CellHitTest(event->position().toPoint(), column);
    const int first = FirstSelectedRow();
    // The topmost selected row wins over the row under the pointer: with rows 1 and 4 selected, a
    // release on row 4 reports row 1 with the clicked column. The hit row counts only when nothing
    // is selected.
    const int row = first >= 0 ? first : hit;
    if (row < 0 || column < 0) return;
    Report(row, column);
}

void CListCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ClicksBlocked()) return;
    if (!indexAt(event->position().toPoint()).isValid()) {
        KeepMarkedRowSelected();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    KeepMarkedRowSelected();
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event) {
    if (handlers_.clicksBlocked && handlers_.clicksBlocked()) return;
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    bool hand = false;
    if (index.isValid() && index.column() == kColOutput) {
        hand = IsLinkText(CellText(index.row(), kColOutput));
    } else if (index.isValid() && index.column() == kColNumber) {
        const QRect cell = visualRect(index);
        // The hand shows over the icon plus 4 pixels, 28 from the cell's left edge, not over the
        // row number beside it.
        const QRect icon(cell.left(), cell.top(), kFileListIconSize + 4, cell.height());
        hand = icon.contains(point) && ImageIndex(index.row()) == kImageLocked;
    }
    if (hand) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
    const int selected = SelectedCount();
    if (selected == 0 && RowCount() == 0) return;
    // Reporting comes before MakeContextMenu, so whatever the handler changes in the rows or the
    // batch flag is reflected in the enabled actions.
    if (selected >= 2) Report(FirstSelectedRow(), 2);
    if (selected == 1) Report(FirstSelectedRow(), -1);
    QMenu* menu = MakeContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

void CListCtrlEx::wheelEvent(QWheelEvent* event) {
    if (PointerInside()) {
        QTreeWidget::wheelEvent(event);
        return;
    }
    if (handlers_.previewWheel) handlers_.previewWheel(event->angleDelta().y());
    // Accepting keeps the wheel event from also travelling on to the parent widget.
    event->accept();
}

bool CListCtrlEx::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeWidget::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    int column = -1;
    const int row = CellHitTest(help->pos(), column);
    const QString text = row < 0 ? QString() : ToolTipText(row, column);
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, viewport());
    }
    // Tooltip events end here even without a text, so the base class shows none of its own. Column
    // 1 passes the hit test but gets an empty text.
    return true;
}

void CListCtrlEx::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Qt asks again while the drag moves, so the same test is needed here as on entering. The base
// versions are left out because they judge a drag by the model's own data types.
void CListCtrlEx::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CListCtrlEx::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    }
    event->acceptProposedAction();
    if (paths.empty()) return;
    // The drop is answered when this handler returns; what the files bring (notices that wait
    // for the user) comes after, so the program they were dragged from is not held.
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            // The paths were copied into the call, since the event is gone by now. With the list
            // as context object, Qt discards the call if the list is destroyed first.
            if (handlers_.filesDropped) handlers_.filesDropped(paths);
        },
        Qt::QueuedConnection);
}
