#pragma once

// A static text that opens a web address when clicked: drawn in the link colour with its own
// font, a hand cursor while the pointer is over it. The owner sets the words, the address and
// who opens it; only https addresses are handed on, and without an opener nothing opens.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class HyperLink : public QLabel {
public:
    using Opener = std::function<void(const std::string& address)>;

    explicit HyperLink(QWidget* parent = nullptr);
    ~HyperLink() override;

    void SetLinkText(const QString& text);
    QString LinkText() const { return text_; }
    void SetUrl(const QString& url);
    QString Url() const { return url_; }
    void SetLinkFont(const QFont& font);
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    bool Visited() const { return visited_; }
    bool Hovering() const { return hover_; }
    QColor LinkColor() const { return linkColor_; }

    // Whether the address may be handed to the desktop: https with a host.
    static bool IsOpenableAddress(const QString& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetHover(bool hover);

    QString text_;
    bool visited_ = false;
    bool hover_ = false;
    QString url_;
    QColor linkColor_{61, 90, 254};
    std::unique_ptr<QFont> font_;
    Opener opener_;
};
