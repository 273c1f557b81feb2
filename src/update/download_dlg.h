#pragma once

// The "Online Update" dialog: downloads the maker's update description, compares its version
// with the program's, offers the new version with its notes, lets the user skip it, fetches
// the advert picture for the welcome page and holds the installer download panel. Made once,
// hidden, by the main window; closing hides it.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "update/download_manager.h"
#include "update/transfer_file.h"

class CUpdateDownloadDlg;
class UiServices;

class CDownloadDlg : public QWidget, public FCHttpDownloadManager {
public:
    enum class State { kChecking, kOffer, kLatest, kFailed, kInstalling };
    static constexpr int64_t kMaxDescriptionBytes = 1 << 20;
    static constexpr int64_t kMaxAdvertBytes = 8 << 20;

    CDownloadDlg(UiServices& ui, QWidget* parent);
    ~CDownloadDlg() override;

    // Receives the stored advert picture's path and the address it opens.
    void SetAdvertHandler(std::function<void(const std::string&, const std::string&)> handler) {
        advertHandler_ = std::move(handler);
    }
    void SetRegistryView64(bool view64) { view64_ = view64; }
    void SetAutomaticCheck(bool automatic) { automaticCheck_ = automatic; }

    void ShowCheckingState();
    bool StartDownload(const std::wstring& url);
    void OnDownloadProgress(int id);
    void OnDownloadError(int wparam);
    void OnUpdate();
    void OnCancelUpdate();
    void OnSkipVersion();
    // Centred over the main window and shown.
    void ShowDialog();
    // The download panel went away; where the dialog stays (the download failed), it keeps a
    // way to be closed.
    void PanelClosed();

    State CurrentState() const { return state_; }
    QWidget* Control(int id) const;
    CUpdateDownloadDlg* Panel() const { return panel_; }
    const std::wstring& OfferedVersion() const { return offeredVersion_; }

protected:
    void OnDownloadConnected(FCHttpDownload& download) override;
    void OnDownloadFinished(FCHttpDownload& download) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnterState(State state);
    void AdvertFailed();
    void AdvertArrived();
    void ReadDescription();
    void ReadAdvert(class DescriptionReader& reader);
    void OfferVersion(class DescriptionReader& reader);
    bool StoredAdvertUsable(const std::string& path) const;
    void HandOverAdvert(const std::string& path);

    UiServices& ui_;
    std::unique_ptr<CDownloadMonitor> monitor_;
    bool view64_ = false;
    TransferFile transfer_;
    std::wstring installerUrl_;
    std::wstring offeredVersion_;
    bool automaticCheck_ = true;
    bool advertDownload_ = false;
    bool offerPending_ = false;
    std::wstring advertPicture_;
    std::wstring advertFileName_;
    std::wstring advertLink_;
    int64_t advertSize_ = 0;
    State state_ = State::kChecking;
    CUpdateDownloadDlg* panel_ = nullptr;  // a child
    std::function<void(const std::string&, const std::string&)> advertHandler_;
};

// Whether the file is a PNG or JPEG picture of a sane size.
bool IsAdvertPicture(const std::string& path);
