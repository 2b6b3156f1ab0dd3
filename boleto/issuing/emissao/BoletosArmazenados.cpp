/*
 * Fetches a title's newest stored boleto from the database as a PDF file and passes it to the
 * desktop to be shown or printed. carregarBoleto writes the file and answers its path, and
 * ImprimeBoletoGerado builds on it; ImprimeBoletosGerados starts instead from paths the caller
 * already has and merges them first. Exceptions stop at these three functions and become an empty
 * path or false, while UsuarioSempreVisualiza lets its own through.
 */
#include "BoletosArmazenados.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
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
    // Format 'f' with no decimals writes a key such as 12345678 in full; the default format would
    // give 1.23457e+07.
    return QStringLiteral("Tit") + QString::number(sequencialTitulo, 'f', 0) + SomenteNumeros(FormatDateTime(agora)) +
           QStringLiteral(".pdf");
}

QString carregarBoleto(Session& session, double sequencialTitulo) {
    try {
        Dataset q;
        // The second sort key settles which row wins when two boletos share the same DATA_CRIACAO.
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
        // The stored name may be blank or end in a slash, and either leaves no file name to write
        // under.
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
        // From here on the answer is true even when no program takes the file: false is kept for a
        // boleto that could not be fetched or an exception.
        const bool entregue = visualizar ? AbreArquivo(caminho) : ImprimeArquivo(caminho);
        // A desktop without a program for PDFs takes nothing: the clerk is told where the file is.
        if (!entregue)
            ShowInformation(QStringLiteral("Nenhum programa %1 o PDF do boleto do título %2. O arquivo está em:\n%3")
                                .arg(visualizar ? QStringLiteral("abriu") : QStringLiteral("imprimiu"))
                                .arg(QString::number(sequencialTitulo, 'f', 0), QFileInfo(caminho).absoluteFilePath()));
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
    // The match is exact, so a null mode or a lower-case "v" answers false.
    return !modo.isNull() && modo.toString() == QLatin1String("V");
}

bool ImprimeBoletosGerados(Session& session, const QStringList& boletos, int imprimir) {
    try {
        // Read inside the try, because UsuarioSempreVisualiza does not catch: a failed lookup ends
        // in false before anything is merged.
        const bool visualiza = UsuarioSempreVisualiza(session);
        const QString unido = UneArquivosPDF(boletos, QStringLiteral("Merge.pdf"));
        const bool abre = visualiza || imprimir == 0;
        if (!(abre ? AbreArquivo(unido) : ImprimeArquivo(unido)))
            ShowInformation(QStringLiteral("Nenhum programa %1 o PDF dos boletos. O arquivo está em:\n%2")
                                .arg(abre ? QStringLiteral("abriu") : QStringLiteral("imprimiu"),
                                     QFileInfo(unido).absoluteFilePath()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace praxo::boleto
