/*
 * Runs a collection file in both directions: it finds the bank's rules by code, lets them build or
 * interpret the lines, and keeps the file handling and the checks common to all banks here. For a
 * remittance the code comes from the first title, and the lines go to a file that is committed
 * last. For a return the header line decides the layout and the code, and the bank's reader gets
 * the batch itself, to which it can hand titles through TituloLido.
 */
#include "TbqCobranca.h"

#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/BankFile.h"
#include "platform/Errors.h"
#include "platform/Windows1252.h"
#include "platform/InputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace praxo::boleto {
namespace {

const char* const Indisponivel = "Processamento de arquivos remessa / retorno para o banco %1 não está disponível";

// Turns a failed lookup into an error naming the code, so callers can use the reference without a
// null check.
const BankRules& classeDoBanco(const QString& codigo) {
    const BankRules* rules = FindBankRules(codigo);
    if (!rules) throw Error(QString::fromUtf8(Indisponivel).arg(codigo));
    return *rules;
}

} // namespace

QStringList CarregarLinhas(const QByteArray& conteudo) {
    QString texto;
    if (conteudo.startsWith("\xEF\xBB\xBF")) {
        texto = QString::fromUtf8(conteudo.mid(3));
    } else if (conteudo.startsWith("\xFF\xFE") || conteudo.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(conteudo.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The two mark bytes are cut off first, as they have already served to choose the byte
        // order.
        texto = decoder(conteudo.mid(2));
    } else {
        texto = fromWindows1252(conteudo);
    }
    QStringList linhas = SplitBankLines(texto);
    while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

bool TbqCobranca::GerarRemessa() {
    // Checked first because the bank is taken from title 0.
    if (titulos_.Count() == 0)
        throw Error(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    QStringList remessa;
    // A batch still marked as a return, the default, becomes a normal remittance; a test
    // remittance keeps its mark.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
    const QString codigo = Formatar(titulos_.Items(0).Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    const BankRules& banco = classeDoBanco(codigo);
    if (!banco.GerarRemessa)
        throw Error(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(codigo));
    const bool gerado = banco.GerarRemessa(*this, remessa);
    if (gerado) {
        BankFileWriter arquivo(NomeArquivo);
        // The first line sets the one width handed to the check, or 0 when the bank gave no lines.
        std::vector<qsizetype> larguras{remessa.isEmpty() ? 0 : remessa.first().size()};
        for (const QString& linha : remessa) arquivo.WriteLine(linha);
        // The order matters: the check reads the file by its path, so the lines must be flushed
        // before it, and Commit comes last so that an error in the check leaves the target name
        // untouched.
        arquivo.Flush();
        CheckBankFileWidths(arquivo.AsidePath(), larguras);
        arquivo.Commit();
    }
    return gerado;
}

void TbqCobranca::TituloLido(const TbqTitulo& titulo) {
    if (AoLerTitulo)
        AoLerTitulo(titulo);
    else
        titulos_.Add(titulo);
}

bool TbqCobranca::LerRetorno() {
    // Cleared before any check, so a failed read does not leave the titles or warnings of an
    // earlier file.
    titulos_.Clear();
    Avisos.clear();
    if (!QFileInfo::exists(NomeArquivo))
        throw Error(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    const LinhasRetorno linhas = LinhasRetorno::DoArquivo(NomeArquivo);
    // A NUL is no character of a return's text: it is a damaged or binary file, and the
    // fields around it would be read as something they are not.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (const qsizetype coluna = linhas.ColunaDoNulo(i); coluna >= 0)
            throw Error(QStringLiteral("%1: a linha %2 tem um caractere nulo (NUL) na coluna %3; um retorno é texto, "
                                       "e nada foi lido")
                            .arg(NomeArquivo)
                            .arg(i + 1)
                            .arg(coluna + 1));
    if (linhas.size() < 3) return false;

    const QString cabecalho = linhas.first();
    QString codigo;
    // The length is counted in decoded characters, not bytes.
    switch (cabecalho.size()) {
    case 240:
        LayoutArquivo = laCNAB240;
        // Index 142 is column 143 of the header, counted from 1.
        if (cabecalho[142] != u'2')
            throw Error(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = cabecalho.left(3);
        break;
    case 400:
        LayoutArquivo = laCNAB400;
        if (!cabecalho.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw Error(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        // Columns 77 to 79, counted from 1.
        codigo = cabecalho.mid(76, 3);
        break;
    default:
        LayoutArquivo = laOutro;
        throw Error(NomeArquivo +
                    QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;
    const BankRules& banco = classeDoBanco(codigo);
    // A bank can have rules and still offer no return reader.
    if (!banco.LerRetorno)
        throw Error(QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(codigo));
    banco.LerRetorno(*this, linhas);
    return true;
}

} // namespace praxo::boleto
