// File copies with a progress window that the user can cancel, and the usual questions
// (replace a file, create a missing folder) unless the options answer them.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlEvents.h"

class QProgressDialog;
class QWidget;

enum TFileOperationOption : unsigned {
    foMultiDestFiles = 0x1,    // one destination per source, else one folder for all
    foSilent = 0x4,            // no progress window
    foRenameOnCollision = 0x8, // an existing target keeps its name; the copy gets a new one
    foNoConfirmation = 0x10,   // replace and create folders without asking
    foAllowUndo = 0x40,        // no effect on copies
    foFilesOnly = 0x80,        // wildcards match files only
    foNoConfirmMkdir = 0x200,  // create missing folders without asking
    foNoErrorUI = 0x400,       // report failures only by the result
};

constexpr int FO_COPY = 2;

class TFileOperation : public QObject {
    Q_OBJECT
public:
    explicit TFileOperation(QObject* Owner = nullptr);

    unsigned Options = 0;
    // File or folder names; a source's last part may hold the wildcards "*" and "?".
    std::vector<std::string> Sources;
    std::vector<std::string> Destinations;

    // Runs the operation (FO_COPY). True only when every file was copied (or skipped by the
    // user's answer); false after an error or when the user cancelled. Other codes raise
    // std::invalid_argument.
    virtual bool Execute(int FunctionCode);
    bool Copy() { return Execute(FO_COPY); }

    // The message of the last failure ("" after success or a cancel).
    const QString& ErrorText() const { return FErrorText; }
    bool Aborted() const { return FAborted; }
    // The progress window while the operation runs (null with foSilent or when idle).
    QProgressDialog* ProgressDialog() const { return FProgress; }
    // After every block copied, while the progress window is up.
    TNotifyEvent OnProgress;

private:
    struct TCopyItem {
        std::string Source;
        std::string Target;
    };
    QWidget* ParentWindow() const;
    bool Plan(std::vector<TCopyItem>& Items);
    bool CopyOne(const TCopyItem& Item);
    bool CopyFile(const std::string& Source, const std::string& Target);
    bool CopyFolder(const std::string& Source, const std::string& Target);
    bool EnsureFolder(const std::string& Folder);
    bool Fail(const QString& Text);
    bool Progress(int64_t Bytes);

    QString FErrorText;
    bool FAborted = false;
    QProgressDialog* FProgress = nullptr;
    int64_t FTotal = 0;
    int64_t FDone = 0;
    bool FReplaceAll = false;
};
