/*
 * Builds a read-only window on one receivable title and fills it whenever it is shown. The
 * constructor prepares the statement and creates the fields; showEvent then runs FormShow, which
 * binds chave_titulo, opens the query and copies the row into the fields. The caller therefore
 * sets chave_titulo, situacao_linha and motivo_linha before showing the window. The last two come
 * from the caller and not from the query, so they appear even when no title is found.
 */
#include "TF_ArquivoRetornoDetalheTitulo.h"

#include "forms/base/FormErrors.h"

#include "database/Query.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <initializer_list>

namespace praxo {

QString FormataValorTitulo(double valor) {
    // Built once and kept between calls; 1234.5 comes out as "1.234,50".
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(valor, 'f', 2);
}

TF_ArquivoRetornoDetalheTitulo::TF_ArquivoRetornoDetalheTitulo(Session& session, QWidget* parent)
    : TCF_Single_Form7(parent), cdsTitulo_(std::make_unique<Query>(session, QStringLiteral("cdsTitulo"))) {
    setObjectName(QStringLiteral("F_ArquivoRetornoDetalheTitulo"));
    setWindowTitle(QStringLiteral("Detalhes do Título"));
    // CustomizeWindowHint drops the default title bar buttons, so just the hints listed here
    // apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The key selects one title only: a key of 0 shows no title.
    cdsTitulo_->SQL = QStringLiteral(
        "SELECT /*PRG #7922*/ T.*, C.RAZAO_SOCIAL AS RAZAO_SOCIAL_CLIENTE, C.NOME_FANTASIA AS NOME_FANTAZIA_CLIENTE\n"
        "  FROM PRAXO_FIN.TITULO_RECEBER T\n"
        "  JOIN PRAXO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE_TIT");
    auto* layout = new QVBoxLayout(Body);
    auto* titulo = new QFormLayout;
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Body);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    edtNumeroTitulo = edit("edtNumeroTitulo");
    edtVencimentoOriginal = edit("edtVencimentoOriginal");
    edtVencimento = edit("edtVencimento");
    edtValor = edit("edtValor");
    edtValor->setAlignment(Qt::AlignRight);
    titulo->addRow(QStringLiteral("N° Titulo"), edtNumeroTitulo);
    titulo->addRow(QStringLiteral("Vencimento Original"), edtVencimentoOriginal);
    titulo->addRow(QStringLiteral("Vencimento"), edtVencimento);
    titulo->addRow(QStringLiteral("Valor"), edtValor);
    layout->addLayout(titulo);
    // A group of read-only fields, each beside its caption.
    struct Campo {
        // Points at the form's own member, so that grupo can store the new field in it.
        QLineEdit** controle;
        const char* nome;
        const char* rotulo;
    };
    auto grupo = [&](const QString& titulo, std::initializer_list<Campo> campos) {
        auto* caixa = new QGroupBox(titulo, Body);
        auto* formulario = new QFormLayout(caixa);
        for (const Campo& c : campos) {
            *c.controle = edit(c.nome);
            (*c.controle)->setParent(caixa);
            formulario->addRow(QString::fromUtf8(c.rotulo), *c.controle);
        }
        layout->addWidget(caixa);
    };
    grupo(QStringLiteral("Cliente"), {{&edtRazaoSocial, "edtRazaoSocial", "Razão Social"},
                                      {&edtNomeFantasia, "edtNomeFantasia", "Nome Fantasia"}});
    grupo(QStringLiteral("Linha do Retorno"), {{&edtSituacaoLinha, "edtSituacaoLinha", "Situação"},
                                               {&edtMotivoLinha, "edtMotivoLinha", "Motivo"}});
    resize(520, 320);
}

// Defined here, where Query is a complete type, because the header only forward-declares it and
// unique_ptr needs the full type to delete it.
TF_ArquivoRetornoDetalheTitulo::~TF_ArquivoRetornoDetalheTitulo() = default;

void TF_ArquivoRetornoDetalheTitulo::showEvent(QShowEvent* event) {
    TCF_Single_Form7::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

// The inner join on the customer means that a title without a customer row also counts as not
// found.
void TF_ArquivoRetornoDetalheTitulo::FormShow() {
    Query& q = *cdsTitulo_;
    q.Close();
    // The key is held as a double and rounded to a whole number, so 41.9999999 looks up title 42.
    q.ParamByName(QStringLiteral("CHAVE_TIT"), qRound64(chave_titulo));
    q.Open();
    const bool row = !q.IsEmpty();
    // Without a row the answer is an empty text, which also clears what an earlier title left in
    // the field.
    auto text = [&](const char* campo) { return row ? q.FieldByName(QString::fromLatin1(campo)).AsString() : QString(); };
    edtNumeroTitulo->setText(text("NUMERO_TITULO"));
    edtVencimentoOriginal->setText(text("DATA_VENCIMENTO_ORIGINAL"));
    edtVencimento->setText(text("DATA_VENCIMENTO"));
    edtValor->setText(row ? FormataValorTitulo(q.FieldByName(QStringLiteral("VALOR")).AsFloat()) : QString());
    edtRazaoSocial->setText(text("RAZAO_SOCIAL_CLIENTE"));
    // The statement's alias is spelt with a Z; the two names must change together.
    edtNomeFantasia->setText(text("NOME_FANTAZIA_CLIENTE"));
    edtSituacaoLinha->setText(situacao_linha);
    edtMotivoLinha->setText(motivo_linha);
    edtMotivoLinha->setToolTip(motivo_linha);
    // setText leaves the cursor at the end, which would show the tail of a long reason; this
    // brings its beginning into view.
    edtMotivoLinha->setCursorPosition(0);
}

} // namespace praxo
