// The one way a file is written: beside its final path, under a name of its own, and moved
// into place only when complete. Bank files, printouts and PDFs carry customers' data, so
// every file is created 0600 and keeps that mode once in place.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;
class QIODevice;

namespace praxo {

// Raises praxo::Error, naming the path, when the path exists and is anything but a regular
// file: a device, a pipe, a folder, a socket or a symbolic link is never replaced.
void CheckOutputTarget(const QString& path);

class AsideFile {
public:
    // Checks the target and creates the aside file in the target's folder, exclusively
    // (never through a link or over a file already there).
    explicit AsideFile(const QString& path);
    ~AsideFile();  // removes the aside file unless it was moved into place
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    const QString& Path() const { return path_; }
    // For libraries that open a file by its name (PDF writers, spreadsheets): they write here.
    const QString& AsidePath() const { return aside_; }

    void Write(QByteArrayView bytes);
    // The aside file as a Qt device, for writers that stream to one (QPdfWriter); what is
    // written through it is flushed before the move.
    QIODevice& Device();
    // Hands what was written so far (through Write or Device) to the disk without waiting
    // for it: a long file written in blocks has then little left to sync when it is moved.
    void StartWriteback();
    // Syncs the aside file, checks the target again and renames over it. The aside file must
    // still be a regular file (a library may have replaced it by writing aside itself).
    void MoveIntoPlace();
    // The same, but the move claims the name: it never replaces a file already there (another
    // run's, in a folder several runs share) and answers false, the aside file kept.
    bool MoveIntoFreePlace();
    bool Moved() const { return moved_; }
    // Leaves the aside file where it is when this object goes: a complete file that could not
    // be moved into place is kept, and named, rather than lost.
    void Keep() { kept_ = true; }

private:
    void close();
    int checkedAside();

    QString path_;
    QString aside_;
    int fd_ = -1;
    std::unique_ptr<QFile> device_;
    bool moved_ = false;
    bool kept_ = false;
};

// The aside files an interrupted run left in the folder (of the file name only, when given,
// with the aside files of those a writer made beside them), complete or not: a run reports
// them, since nothing else will.
QStringList AsideFilesLeftIn(const QString& folder, const QString& fileName = {});
// The longest file name (in bytes) that can be written through `levels` aside files, each
// made beside the one before (a writer that writes aside into the caller's aside file).
qsizetype LongestNameWrittenAside(int levels);

// The name of the file an aside file's name is made for (through every aside file of an aside
// file); empty for any other name.
QString AsideTargetName(const QString& asideName);

// Writes the bytes to the path through an aside file.
void WriteFileAside(const QString& path, QByteArrayView bytes);

} // namespace praxo
