#include "RemessaCopia.h"

#include "database/Session.h"
#include "platform/BankFile.h"
#include "platform/Windows1252.h"

namespace praxo::remessa {

namespace {

// About a mebibyte of text per part: few statements, little memory.
constexpr qsizetype kParte = 1 << 20;

} // namespace

void GuardaCopiaRemessa(Session& session, qint64 sequencialRemessa, const QString& caminho) {
    const Params remessa{{QStringLiteral("remessa"), sequencialRemessa}};
    session.Execute(QStringLiteral("UPDATE praxo_fin.remessa SET arquivo = NULL WHERE sequencial_remessa = :remessa"),
                    remessa);
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.remessa_arquivo_parte WHERE sequencial_remessa = :remessa"),
                    remessa);
    int parte = 0;
    QString texto;
    auto grava = [&] {
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.remessa_arquivo_parte (sequencial_remessa, parte, texto)"
                                       " VALUES (:remessa, :parte, :texto)"),
                        {{QStringLiteral("remessa"), sequencialRemessa},
                         {QStringLiteral("parte"), ++parte},
                         {QStringLiteral("texto"), texto}});
        texto.clear();
    };
    texto.reserve(kParte + 1024);
    // The file is read a block at a time: only the block and the part being built are in memory.
    ForEachBankFileLine(caminho, [&](QByteArrayView linha) {
        texto += fromWindows1252(QByteArray::fromRawData(linha.data(), linha.size()));
        texto += QStringLiteral("\r\n");
        if (texto.size() >= kParte)
            grava();
    });
    if (!texto.isEmpty() || parte == 0)
        grava();
}

} // namespace praxo::remessa
