// "Detalhes Recebimento" of a conversion: the open titles of one client (the session's
// lines) are replaced by new titles, usually promissory notes ("NPR"). Each new title is
// offered what is still to be converted; OK requires the new titles to add up to the old
// titles' open values to the cent and writes the new titles, the conversion and its items
// together. Cancel writes nothing.
#pragma once

#include <vector>

#include "ContextoLiquidacao.h"
#include "LiquidacaoDados.h"

#include "forms/base/BaseForms.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace praxo::liquidacao {

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_Global_Form5 {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Conversao_Detalhe(ContextoLiquidacao& contexto, QWidget* parent = nullptr);
    bool Edita(NovoTitulo& titulo);

    QLineEdit *CODIGO_EMPRESA_LOCAL, *CODIGO_EMPRESA, *NUMERO_TITULO, *CHAVE, *CODIGO_CLIENTE, *CODIGO_EMPENHO,
        *CODIGO_ESPECIE, *CODIGO_REPRESENTANTE, *ID_ESPECIE_COBRANCA, *CODIGO_BANCO, *CODIGO_INDICE, *VALOR, *OBSERVACAO;
    QLabel *L_Cliente, *L_Especie, *L_Empenho;
    QDateEdit *DATA_EMISSAO, *DATA_VENCIMENTO_ORIGINAL, *DATA_VENCIMENTO;
    QToolButton *B_Grava, *B_Sair2;
    // A code field with its search button (F3 in the field) and the name beside it.
    struct CampoCodigo {
        QLineEdit* campo;
        QToolButton* botao;
        QLabel* nome;
        const char* sqlNome;  // the name by the typed code (:c)
    };
    std::vector<CampoCodigo> Codigos;
    void B_GravaClick();
    // The name of each code field from its typed code.
    void MostraNomes();
    void PesquisaCodigo(const CampoCodigo& codigo);

private:
    ContextoLiquidacao& contexto_;
    NovoTitulo* titulo_ = nullptr;
    bool gravado_ = false;
};

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Conversao(ContextoLiquidacao& contexto, QWidget* parent = nullptr);
    // Shows the dialog modally; answers the conversion written, 0 when cancelled.
    qint64 Executa();

    QLabel *L_Cliente, *L_TotalOrigem, *L_TotalDestino;
    QTableWidget *DBGrid1, *DBGrid2;
    QToolButton *B_ExcluiOrigem, *B_Adiciona, *B_Modifica, *B_Exclui, *B_Imprime;
    TF_Recebimento_Titulo_Conversao_Detalhe* Detalhe;
    std::vector<NovoTitulo> Novos;
    Centavos valor_novo_titulo = 0;

    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiClick();
    void B_ExcluiOrigemClick();
    void B_ImprimeClick();
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void carrega();

    ContextoLiquidacao& contexto_;
    LiquidacaoDados dados_;
    std::vector<LinhaLiquidacao> linhas_;
    qint64 gravado_ = 0;
};

} // namespace praxo::liquidacao
