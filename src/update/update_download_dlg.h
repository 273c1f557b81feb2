#pragma once

// The installer download panel inside the update dialog: downloads the installer into the
// update's private folder showing speed, time left and percent, and then tells the user where
// the installer lies. Nothing downloaded is started.

#include <QWidget>

#include <memory>
#include <string>

#include "update/download_manager.h"
#include "update/transfer_file.h"

class CDownloadDlg;
class UiServices;

class CUpdateDownloadDlg : public QWidget, public FCHttpDownloadManager {
public:
    static constexpr int64_t kMaxInstallerBytes = int64_t{1} << 30;

    CUpdateDownloadDlg(UiServices& ui, CDownloadDlg* owner);
    ~CUpdateDownloadDlg() override;

    bool StartDownload(const std::wstring& url);
    void OnDownloadProgress(int id);
    void ShowProgress(int64_t received, int64_t total, int64_t speed);
    void OnDownloadError(int wparam);
    void OnCancel();

    QWidget* Control(int id) const;
    const std::string& TemporaryFile() const { return transfer_.path; }

protected:
    void OnDownloadConnected(FCHttpDownload& download) override;
    void OnDownloadFinished(FCHttpDownload& download) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ClosePanel();
    void Deliver();

    UiServices& ui_;
    CDownloadDlg* owner_;
    std::unique_ptr<CDownloadMonitor> monitor_;
    TransferFile transfer_;
    int64_t totalSize_ = 0;
};

// The installer's name in the private folder: the program's own file name, as the user starts
// it.
std::string InstallerFileName();
// That name for the running program's file `programFile`: the window program runs behind the
// launcher `paginor` as "paginor-window", whose installer is "paginor".
std::string InstallerFileNameOf(const std::string& programFile);
