#include "RemessaCopia.h"

#include "database/Session.h"
#include "platform/BankFile.h"
#include "platform/PlainText.h"
#include "platform/Windows1252.h"

namespace praxo::remessa {

namespace {

// About a mebibyte of text per part (characters, one per byte of the file): few
// statements, little memory.
constexpr qsizetype kParte = 1 << 20;

} // namespace

void GuardaCopiaRemessa(Session& session, qint64 sequencialRemessa, const QString& caminho) {
    const Params remessa{{QStringLiteral("remessa"), sequencialRemessa}};
    session.Execute(QStringLiteral("UPDATE praxo_fin.remessa SET arquivo = NULL WHERE sequencial_remessa = :remessa"),
                    remessa);
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.remessa_arquivo_parte WHERE sequencial_remessa = :remessa"),
                    remessa);
    int parte = 0;
    // The part goes as UTF-8 bytes the server takes as text: the lines are nearly always
    // plain ASCII, copied as they are; a line with other bytes is decoded from Windows-1252.
    QByteArray texto;
    qsizetype caracteres = 0;
    auto grava = [&] {
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.remessa_arquivo_parte (sequencial_remessa, parte, texto)"
                                       " VALUES (:remessa, :parte, convert_from(:texto, 'UTF8'))"),
                        {{QStringLiteral("remessa"), sequencialRemessa},
                         {QStringLiteral("parte"), ++parte},
                         {QStringLiteral("texto"), texto}});
        texto.truncate(0);
        caracteres = 0;
    };
    texto.reserve(2 * kParte + 2048);
    // The file is read a block at a time: only the block and the part being built are in memory.
    ForEachBankFileLine(caminho, [&](QByteArrayView linha) {
        if (IsPlainAscii(linha))
            texto += linha;
        else
            texto += fromWindows1252(QByteArray::fromRawData(linha.data(), linha.size())).toUtf8();
        texto += "\r\n";
        // A part holds whole lines up to about kParte characters.
        caracteres += linha.size() + 2;
        if (caracteres >= kParte)
            grava();
    });
    if (caracteres > 0 || parte == 0)
        grava();
}

} // namespace praxo::remessa
