/*
 * Lists in one grid the files of an entry invoice and of its payable titles, and opens the one
 * whose name is clicked. A single union query feeds the grid, and its TIPO column records which
 * table a row came from. Abre has to run first, since it binds the invoice and opens the query;
 * AbreAnexoAtual then works on the query's current row.
 */
#include "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "AttachmentFiles.h"

#include "database/Query.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ShownColumns.h"

#include <QVBoxLayout>

namespace praxo {
namespace {

// "N" rows are the invoice's own files, "T" rows those of its titles.
const char* const kSqlAnexos = R"SQL(SELECT 'N' AS tipo, 'Nota Entrada' AS origem, a.id_nota_entrada_anexos AS id_anexo,
       a.descricao, a.nome_arquivo
  FROM praxo_mat.nota_entrada_anexos a
 WHERE a.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT 'T', 'Título - ' || t.numero_titulo, a.id_titulo_pagar_anexos, a.descricao, a.nome_arquivo
  FROM praxo_fin.titulo_pagar_anexos a
  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = a.sequencial_titulo_pagar
 WHERE (t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA
        AND NOT EXISTS (SELECT 1 FROM praxo_mat.vencimentos_nota v WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA))
    OR t.sequencial_titulo_pagar IN (SELECT v.sequencial_titulo_pagar FROM praxo_mat.vencimentos_nota v
                                      WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)
 ORDER BY 1, 3)SQL";

} // namespace

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(Session& session, QWidget* parent)
    : TF_Single_Form(parent), Q_NotaEntradaAnexos(std::make_unique<Query>(session, QStringLiteral("Q_NotaEntradaAnexos"))),
      session_(session) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setWindowTitle(QStringLiteral("Anexos da Nota de Entrada"));
    Q_NotaEntradaAnexos->SQL = QString::fromUtf8(kSqlAnexos);
    auto* layout = new QVBoxLayout(Body);
    DBGrid1 = new TDBGrid(*Q_NotaEntradaAnexos, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // TIPO and ID_ANEXO get no caption here, but AbreAnexoAtual reads them, so they must stay in
    // the query.
    FixaColunas(*DBGrid1, {{QStringLiteral("ORIGEM"), QStringLiteral("Origem")},
                           {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                           {QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo")}});
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (DBGrid1->FieldNameOfColumn(index.column()) == QLatin1String("NOME_ARQUIVO"))
            RunGuarded([this] { AbreAnexoAtual(); });
    });
    layout->addWidget(DBGrid1);
    resize(720, 320);
}

// The grid refers to the query, which is a member and is destroyed before the base widget deletes
// its children. Deleting the grid here makes it go first.
TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() { delete DBGrid1; }

// Closing before binding lets the same window be used for another invoice. The result is false
// when neither the invoice nor its titles have a file.
bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Abre(qint64 notaEntrada) {
    Q_NotaEntradaAnexos->Close();
    Q_NotaEntradaAnexos->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), notaEntrada);
    Q_NotaEntradaAnexos->Open();
    return !Q_NotaEntradaAnexos->IsEmpty();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreAnexoAtual() {
    if (!Q_NotaEntradaAnexos->Active() || Q_NotaEntradaAnexos->IsEmpty())
        return;
    // The ids come from two tables and may coincide: attachment 7 of the invoice and attachment 7
    // of a title are different files, told apart by TIPO.
    const bool daNota = Q_NotaEntradaAnexos->FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("N");
    AbreAnexo(session_, Q_NotaEntradaAnexos->FieldByName(QStringLiteral("ID_ANEXO")).AsFloat(),
              daNota ? OrigemAnexo::NotaEntrada : OrigemAnexo::Titulo);
}

} // namespace praxo
