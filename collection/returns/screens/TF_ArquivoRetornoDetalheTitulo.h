// A read-only view of one receivable title and its customer, opened by the return form
// for the title of a return line. A key that names no title shows nothing.
#pragma once

#include "forms/base/TCF_Single_Form7.h"

#include <memory>

class QLineEdit;

namespace praxo {

class Query;
class Session;

class TF_ArquivoRetornoDetalheTitulo : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_ArquivoRetornoDetalheTitulo(Session& session, QWidget* parent = nullptr);
    ~TF_ArquivoRetornoDetalheTitulo() override;

    double chave_titulo = 0;
    // What the line says of itself: its situation and why it was refused or excluded.
    QString situacao_linha;
    QString motivo_linha;
    Query& cdsTitulo() { return *cdsTitulo_; }
    QLineEdit* edtNumeroTitulo;
    QLineEdit* edtVencimentoOriginal;
    QLineEdit* edtVencimento;
    QLineEdit* edtValor;
    QLineEdit* edtRazaoSocial;
    QLineEdit* edtNomeFantasia;
    QLineEdit* edtSituacaoLinha;
    QLineEdit* edtMotivoLinha;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Query> cdsTitulo_;
};

// The amount as the window shows it: "###,###,##0.00" with Brazilian separators.
QString FormataValorTitulo(double valor);

} // namespace praxo
