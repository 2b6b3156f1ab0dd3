#include "ArquivoProcessado.h"

#include "CopiaTabela.h"

#include "database/Session.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace praxo {

bool GuardaArquivoRetorno(Session& session, qint64 retorno, const QString& caminho) {
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.exists())
        return false;
    session.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET nome_arquivo = :nome WHERE sequencial_retorno = :retorno"),
                    {{QStringLiteral("nome"), info.fileName()}, {QStringLiteral("retorno"), retorno}});
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.retorno_arquivo_parte WHERE sequencial_retorno = :retorno"),
                    {{QStringLiteral("retorno"), retorno}});
    // A part of about a mebibyte at a time, cut after a line's end: the run never holds the
    // file whole, and no value comes near the server's limit for one. The parts go in one
    // COPY, each part's bytes as they were read.
    CopiaParaTabela copia(session, QStringLiteral("praxo_fin.retorno_arquivo_parte (sequencial_retorno, parte, dados)"),
                          FormatoCopia::Binario);
    int parte = 0;
    ReadInputFileInBlocks(caminho, [&](QByteArrayView bytes, bool fim) -> qsizetype {
        qsizetype usados = bytes.size();
        if (!fim)
            if (const qsizetype quebra = bytes.lastIndexOf('\n'); quebra >= 0)
                usados = quebra + 1;
        if (usados > 0) {
            QByteArray campos;
            CopiaParaTabela::PoeQuantosCampos(campos, 3);
            CopiaParaTabela::PoeBigint(campos, retorno);
            CopiaParaTabela::PoeInteger(campos, ++parte);
            CopiaParaTabela::PoeTamanhoCampo(campos, qint32(usados));
            copia.Envia(campos);
            copia.Envia(bytes.first(usados));
        }
        return usados;
    });
    copia.Conclui();
    return true;
}

QString RenomeiaArquivoBak(const QString& caminho) {
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = ponto >= 0 ? nome.left(ponto) : nome;
    const QString bak = info.dir().filePath(base + QStringLiteral(".BAK"));
    if (!QFileInfo::exists(bak) && QFile::rename(caminho, bak))
        return bak;
    return {};
}

} // namespace praxo
