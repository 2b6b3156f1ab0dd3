// The list's printouts: the printed list of the searched titles with its totals and the
// single-title report, shown or kept with the title as a PDF.
#include "TF_Titulo_Receber_Novo.h"

#include "TitleManualReport.h"
#include "TitleQuery.h"

#include "forms/base/ListStatementPages.h"
#include "forms/base/TF_Listagem.h"
#include "forms/base/TF_Preview.h"

#include "database/CompanyRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace praxo {

namespace {

// Renders a check box as text for the subtitle: with the label "Abertos" it gives "[X] Abertos"
// when checked and "[  ] Abertos" when not.
QString caixa(const QCheckBox* box) {
    return (box->isChecked() ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + box->text();
}

} // namespace

// Fills in the heading and the columns and hands over the rows; showing the listing is left to the
// caller, as B_PrintClick does with Preview.
void TF_Titulo_Receber_Novo::MontaListagem(TF_Listagem& listagem) {
    listagem.QRLabel1 = QStringLiteral("Listagem de Títulos a Receber");
    listagem.Subtitulo = caixa(CB_Abertos) + QStringLiteral("   ") + caixa(CB_Liquidados) + QStringLiteral("   ") +
                         caixa(CB_Vencidos) + QStringLiteral("      Empresa: ") + DBLookupComboBox1->currentText();
    listagem.Usuario = UsuarioBanco(session_).trimmed();
    // The listing receives a pointer, so the session has to outlive it.
    listagem.Sessao = &session_;
    const QString valor = QStringLiteral("##,##0.00");
    // One column list serves both the page reader and the layout, so a column added here reaches
    // both. The three amounts share one number format.
    const QVector<ListagemColuna> colunas = {
        {QStringLiteral("Emp."), QStringLiteral("CODIGO_EMPRESA"), 0, 30, true},
        {QStringLiteral("Chave"), QStringLiteral("CHAVE"), 0, 55, true},
        {QStringLiteral("Esp."), QStringLiteral("CODIGO_ESPECIE"), 0, 35, false},
        {QStringLiteral("Número"), QStringLiteral("NUMERO_TITULO"), 0, 80, false},
        {QStringLiteral("Favorecido"), QStringLiteral("DESCRICAO_TITULO"), 0, 230, false},
        {QStringLiteral("Emissão"), QStringLiteral("DATA_EMISSAO"), 0, 70, false},
        {QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO"), 0, 70, false},
        {QStringLiteral("Vr. Original"), QStringLiteral("VALOR"), 0, 85, true, valor, true},
        {QStringLiteral("Vr. Recebido"), QStringLiteral("VALOR_RECEBIDO_GRID"), 0, 85, true, valor, true},
        {QStringLiteral("Vr. Atualizado"), QStringLiteral("VALOR_ATUALIZADO"), 0, 85, true, valor, true},
    };
    // With no search open there are no pages to read, so the layout is built on the dataset
    // itself.
    if (!query_->Active()) {
        listagem.CriaRelatorio(*query_, colunas);
        return;
    }
    // The whole search, read a page at a time as it is painted: the rows the grid holds
    // stay as they are, and the ones it has not read yet are not all brought in.
    listagem.CriaRelatorio(ListStatementPages::Of(session_, *query_, colunas), colunas);
}

void TF_Titulo_Receber_Novo::B_PrintClick() {
    // Controls stay off through the reopen and the preview. The guard is declared before the
    // listing, so it is destroyed after it and turns them on again even when an exception leaves
    // the method.
    query_->DisableControls();
    struct Enable {
        Dataset& d;
        ~Enable() { d.EnableControls(); }
    } enable{*query_};
    // The listing follows the grid's order.
    if (!OrdenacaoCxGrid.isEmpty()) {
        // Reopening runs the BeforeOpen and AfterOpen handlers again; without a chosen order the
        // open result is used as it stands.
        query_->Close();
        query_->Open();
    }
    TF_Listagem listagem;
    MontaListagem(listagem);
    listagem.Preview(this);
}

// Reads the title's data, fills the report and then takes one of two ways out: a preview, or a PDF
// stored in the title's attachment row.
void TF_Titulo_Receber_Novo::GeraRelatorio(double Chave, const QDate& Data, bool GeraArquivo) {
    const std::optional<QVariantMap> dados = TitleManualReport::LeDados(session_, Chave, Data);
    if (!dados) {
        // When a file was asked for, the return is silent and the stored attachment stays as it
        // was.
        if (!GeraArquivo)
            ShowInformation(QStringLiteral("Não Existe dados para ser impresso."));
        return;
    }
    TitleManualReport relatorio;
    relatorio.Dados = *dados;
    relatorio.Usuario = QStringLiteral("Usuário: ") + UsuarioBanco(session_).trimmed();
    try {
        relatorio.Logotipo = QImage::fromData(LogotipoEmpresa(session_));
    } catch (const std::exception&) {
        // A company without a readable logo prints without one.
    }
    if (!GeraArquivo) {
        TF_Preview preview(this);
        preview.Execute(relatorio);
        return;
    }
    // Printed into a private folder that goes away with the file once it is stored.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Error(QStringLiteral("Não foi possível criar a pasta temporária do relatório: %1").arg(pasta.errorString()));
    // The same name serves the temporary file and the stored nome_relatorio, so "arquivo" must be
    // valid as a file name.
    const QString nome = dados->value(QStringLiteral("arquivo")).toString() + QStringLiteral(".PDF");
    const QString caminho = pasta.filePath(nome);
    if (!relatorio.ExportaPdf(caminho))
        throw Error(QStringLiteral("Não foi possível gerar o relatório do título %1.").arg(Chave, 0, 'f', 0));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o relatório %1: %2").arg(nome, arquivo.errorString()));
    // The whole PDF is in memory before the transaction starts, so a failed export or read leaves
    // the database untouched.
    const QByteArray pdf = arquivo.readAll();
    arquivo.close();

    Transaction transacao(session_);
    const Params params{{QStringLiteral("titulo"), Chave}, {QStringLiteral("nome"), nome}, {QStringLiteral("pdf"), pdf}};
    // Updating first replaces an existing attachment's report; a count of zero means the title has
    // no row yet, and the insert below creates it from the same parameters.
    const qint64 alteradas = session_.Execute(
        QStringLiteral("UPDATE praxo_fin.titulo_receber_anexo SET nome_relatorio = :nome, relatorio_aprovacao = :pdf "
                       " WHERE sequencial_titulo_receber = :titulo"),
        params);
    if (alteradas == 0)
        session_.Execute(QStringLiteral("INSERT INTO praxo_fin.titulo_receber_anexo "
                                        "(sequencial_titulo_receber_anexo, sequencial_titulo_receber, nome_relatorio, relatorio_aprovacao) "
                                        "VALUES (nextval('praxo_fin.sq_titulo_receber_anexo'), :titulo, :nome, :pdf)"),
                         params);
    transacao.Commit();
}

} // namespace praxo
