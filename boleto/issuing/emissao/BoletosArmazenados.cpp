#include "BoletosArmazenados.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/HostPaths.h"
#include "routines/files/FileRoutines.h"
#include "routines/files/PdfMerge.h"
#include "routines/text/Strings.h"
#include "platform/AsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace praxo::boleto {

QString NomeArquivoBoletoPadrao(double sequencialTitulo, const QDateTime& agora) {
    return QStringLiteral("Tit") + QString::number(sequencialTitulo, 'f', 0) + SomenteNumeros(FormatDateTime(agora)) +
           QStringLiteral(".pdf");
}

QString carregarBoleto(Session& session, double sequencialTitulo) {
    try {
        Dataset q;
        session.Select(q,
                       QStringLiteral("SELECT /*PRG# 0000*/ T.BOLETO_IMPRESSO, T.NOME_ARQUIVO\n"
                                      "  FROM PRAXO_FIN.TITULO_RECEBER_BOLETO T\n"
                                      " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
                                      " ORDER BY T.DATA_CRIACAO DESC, T.SEQUENCIAL_TITULO_RECEBER_BOLETO DESC LIMIT 1"),
                       {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), sequencialTitulo}});
        if (q.IsEmpty()) return {};
        QString nome = q.Fields(1).AsString().trimmed();
        // A stored name is a file name only: a folder in it would write outside the folder.
        nome = QFileInfo(nome).fileName();
        if (nome.isEmpty()) nome = NomeArquivoBoletoPadrao(sequencialTitulo, LocalNow());
        const QString caminho = QDir(TemporaryDir()).filePath(nome);
        WriteFileAside(caminho, q.Fields(0).AsBytes());
        return caminho;
    } catch (const std::exception&) {
        return {};
    }
}

bool ImprimeBoletoGerado(Session& session, double sequencialTitulo, bool visualizar) {
    try {
        const QString caminho = carregarBoleto(session, sequencialTitulo);
        if (caminho.isEmpty()) return false;
        if (visualizar)
            AbreArquivo(caminho);
        else
            ImprimeArquivo(caminho);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool UsuarioSempreVisualiza(Session& session) {
    const QVariant modo = session.SelectValue(
        QStringLiteral("SELECT modo_emissao_documento_edoc FROM praxo_rh.funcionario\n"
                       " WHERE btrim(username) = btrim(:usuario) LIMIT 1"),
        {{QStringLiteral("usuario"), UsuarioBanco(session)}});
    return !modo.isNull() && modo.toString() == QLatin1String("V");
}

bool ImprimeBoletosGerados(Session& session, const QStringList& boletos, int imprimir) {
    try {
        const bool visualiza = UsuarioSempreVisualiza(session);
        const QString unido = UneArquivosPDF(boletos, QStringLiteral("Merge.pdf"));
        if (visualiza || imprimir == 0)
            AbreArquivo(unido);
        else
            ImprimeArquivo(unido);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace praxo::boleto
