#include "FileCopy.h"

#include "Session.h"

#include "platform/AsideFile.h"
#include "platform/BankFile.h"
#include "platform/InputFile.h"
#include "platform/PlainText.h"
#include "platform/Windows1252.h"

#include <QFileInfo>

#include <cstring>
#include <optional>

namespace praxo {

namespace {

// About a mebibyte of text per part (characters, one per byte of the file): few
// statements, little memory.
constexpr qsizetype kParte = 1 << 20;

// A line as the copy keeps it: UTF-8, ended by CR LF. The lines are nearly always plain
// ASCII, kept as they are; a line with other bytes is decoded from Windows-1252.
void appendLine(QByteArray& texto, QByteArrayView linha) {
    if (IsPlainAscii(linha))
        texto += linha;
    else
        texto += fromWindows1252(QByteArray::fromRawData(linha.data(), linha.size())).toUtf8();
    texto += "\r\n";
}

// The part of that number, as UTF-8; none past the last.
std::optional<QByteArray> part(Session& session, const FileCopyTable& table, qint64 key, int parte) {
    const QVariant texto = session.SelectValue(QStringLiteral("SELECT texto FROM %1 WHERE %2 = :chave AND parte = :parte")
                                                   .arg(QLatin1String(table.table), QLatin1String(table.key)),
                                               {{QStringLiteral("chave"), key}, {QStringLiteral("parte"), parte}});
    if (texto.isNull())
        return std::nullopt;
    return texto.toString().toUtf8();
}

// Whether the file's last byte ends a line: a writer may leave a run of blanks after its
// last line, which the copy keeps as it is, with no line end after it. The file is checked
// as every input is: a pipe put at the path must not hold the run waiting on it.
bool endsWithoutLineEnd(const QString& path) {
    CheckInputFile(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0 || !f.seek(f.size() - 1))
        return false;
    char last = 0;
    return f.getChar(&last) && last != '\n' && last != '\r';
}

} // namespace

void StoreFileCopy(Session& session, const FileCopyTable& table, qint64 key, const QString& path) {
    const QString tabela = QLatin1String(table.table);
    const QString coluna = QLatin1String(table.key);
    session.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :chave").arg(tabela, coluna), {{QStringLiteral("chave"), key}});
    int parte = 0;
    // The part goes as UTF-8 bytes the server takes as text.
    QByteArray texto;
    auto grava = [&] {
        session.Execute(QStringLiteral("INSERT INTO %1 (%2, parte, texto) VALUES (:chave, :parte, convert_from(:texto, 'UTF8'))")
                            .arg(tabela, coluna),
                        {{QStringLiteral("chave"), key}, {QStringLiteral("parte"), ++parte}, {QStringLiteral("texto"), texto}});
        texto.truncate(0);
    };
    texto.reserve(2 * kParte + 2048);
    // The file is read a block at a time: only the block and the part being built are in memory.
    qsizetype caracteres = 0;
    ForEachBankFileLine(path, [&](QByteArrayView linha) {
        // A part holds whole lines up to about kParte characters; the full part goes once the
        // next line comes, so that the last line is still here to lose its line end below.
        if (caracteres >= kParte) {
            grava();
            caracteres = 0;
        }
        appendLine(texto, linha);
        caracteres += linha.size() + 2;
    });
    if (endsWithoutLineEnd(path) && texto.endsWith("\r\n"))
        texto.chop(2);
    if (caracteres > 0 || parte == 0)
        grava();
}

FileCopyState CompareWithFileCopy(Session& session, const FileCopyTable& table, qint64 key, const QString& path) {
    std::optional<QByteArray> first = part(session, table, key, 1);
    if (!first)
        return FileCopyState::NoCopy;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return FileCopyState::Missing;
    // The file's lines, made as the copy makes them, against the parts in order.
    QByteArray stored = std::move(*first);
    qsizetype at = 0;
    int parte = 1;
    bool differs = false;
    const auto have = [&](qsizetype n) {
        while (stored.size() - at < n) {
            std::optional<QByteArray> next = part(session, table, key, parte + 1);
            if (!next)
                return false;
            ++parte;
            stored = stored.mid(at) + *next;
            at = 0;
        }
        return true;
    };
    QByteArray linha;
    try {
        const bool semFim = endsWithoutLineEnd(path);
        ForEachBankFileLine(path, [&](QByteArrayView bytes) {
            if (differs)
                return;
            linha.truncate(0);
            appendLine(linha, bytes);
            // The last line of a file that ends without a line end is kept without one.
            if (!have(linha.size()) && semFim)
                linha.chop(2);
            if (!have(linha.size()) || std::memcmp(stored.constData() + at, linha.constData(), std::size_t(linha.size())) != 0)
                differs = true;
            else
                at += linha.size();
        });
    } catch (const std::exception&) {
        return FileCopyState::Differs;  // not a regular file, or one that cannot be read
    }
    if (!differs && (at < stored.size() || part(session, table, key, parte + 1)))
        differs = true;
    return differs ? FileCopyState::Differs : FileCopyState::Same;
}

bool WriteFileCopy(Session& session, const FileCopyTable& table, qint64 key, AsideFile& file) {
    int parte = 0;
    while (std::optional<QByteArray> texto = part(session, table, key, parte + 1)) {
        ++parte;
        file.Write(toWindows1252(QString::fromUtf8(*texto)));
    }
    return parte > 0;
}

} // namespace praxo
