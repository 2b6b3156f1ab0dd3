// The screens of the receivable and payable subsystems that the return wizard opens in
// return mode, as the members the wizard sets on them before showing them. Without a
// creator installed, the receivable list, the settlement screen and the payable list are
// their subsystems' own, and so is the instruction screen. Tests install doubles that record what the wizard set.
#pragma once

#include "database/Params.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace praxo {
class Session;
}

namespace praxo::vizinhos {

// The collection-instruction screen.
class TF_Instrucao_Titulo {
public:
    virtual ~TF_Instrucao_Titulo() = default;
    bool devolucao = false;
    QString Q_Titulo_SQL;        // the titles offered
    Params Q_Titulo_Params;      // SEQUENCIAL_PEDIDO
    QStringList Desabilitados;   // object names the wizard disabled
    QString Edit_Instrucao;      // preset instruction code
    QString Lb_Instrucao;        // its description
    virtual void ShowModal() = 0;
};

// The settlement screen ("Liquidação de Títulos").
class TF_Recebimento_Titulo {
public:
    virtual ~TF_Recebimento_Titulo() = default;
    bool devolucao = false;
    bool devolucao_integral = false;
    QDate DataBase;
    int ComboBox1 = -1;          // search criterion; 2 = "Cliente"
    QString Edit2;               // customer code
    QString Label2;              // customer name
    QStringList Desabilitados;
    virtual void ShowModal() = 0;
};

// The receivable-title list, whose "&Novo" opens the title editor for a new title.
class TF_Titulo_Receber_Novo {
public:
    virtual ~TF_Titulo_Receber_Novo() = default;
    Params Q_Titulo_Receber_Params;  // EMPRESA, CHAVE, ABERTO, LIQUIDADO, VENCIDO
    virtual QVariant PrimeiraEmpresa() = 0;  // first CODIGO_EMPRESA of Q_Empresa
    virtual void AbreTitulos() = 0;
    virtual void B_NovoClick() = 0;
    // Opens the title editor on the loaded title; with `somenteLeitura` every control of the
    // editor but "&Sair" is disabled, Novo1, Grava1 and b_parcela hidden, the origin read-only,
    // and b_del_instrucao disabled after it closes.
    virtual void B_AlteraClick(bool somenteLeitura) = 0;
};

// The payable-title list with its editor in refund mode.
class TF_Titulo_Pagar {
public:
    virtual ~TF_Titulo_Pagar() = default;
    Params Q_TituloPagar_Params;     // empresa, Chave
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    bool AtivaOuDesativa = false;    // on the editor
    bool b_parcela_Enabled = true;   // on the editor
    virtual QVariant PrimeiraEmpresa() = 0;
    virtual void AbreTitulos() = 0;
    // Inserts a row into the list's main table and shows the editor modally.
    virtual void NovoTituloModal() = 0;
    // sequencial_titulo_pagar of the list's current row; 0 when nothing was saved.
    virtual double TituloAtual() = 0;
};

struct Creators {
    std::function<std::unique_ptr<TF_Instrucao_Titulo>(QWidget* owner)> instrucao;
    std::function<std::unique_ptr<TF_Recebimento_Titulo>(QWidget* owner)> recebimento;
    std::function<std::unique_ptr<TF_Titulo_Receber_Novo>(QWidget* owner)> tituloReceber;
    std::function<std::unique_ptr<TF_Titulo_Pagar>(QWidget* owner)> tituloPagar;
};

// The creators in force; empty ones mean the screen is not available.
Creators& Telas();

// Without a creator installed, the receivables subsystem's own instruction screen.
std::unique_ptr<TF_Instrucao_Titulo> CriaInstrucao(QWidget* owner, Session& session);
// Without a creator installed, the receivables subsystem's own settlement screen.
std::unique_ptr<TF_Recebimento_Titulo> CriaRecebimento(QWidget* owner, Session& session);
// Without a creator installed, the receivables subsystem's own list.
std::unique_ptr<TF_Titulo_Receber_Novo> CriaTituloReceber(QWidget* owner, Session& session);
// Without a creator installed, the payables subsystem's own list and editor.
std::unique_ptr<TF_Titulo_Pagar> CriaTituloPagar(QWidget* owner, Session& session);

} // namespace praxo::vizinhos
