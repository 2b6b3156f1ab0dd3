// What the settlement screen and its dialogs read and write: the open titles of a base
// date, the company's financial parameters, the kinds, the session's settlement lines, and
// each road's settlement written in one transaction (a failure writes nothing and keeps the
// lines). Titles are locked while a settlement is written, so two screens cannot settle the
// same title.
#pragma once

#include "LinhaLiquidacao.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace praxo {
class Session;
}

namespace praxo::liquidacao {

// A settlement kind usable on receivables by the connected user.
struct TipoBaixa {
    int codigo = 0;
    QString descricao;
    QString tipo;  // "D", "F", "N", "B", "C", "V"
    QString numeroConta;  // the kind's default bank account, empty when none
    bool permiteAlterarConta = false;
    int codigoHistorico = 0;
    bool permiteAlterarHistorico = false;
};

// A bank account found by its number for a kind and a local company.
struct ContaCorrente {
    qint64 sequencial = 0;
    QString numero, nome, codigoBanco, nomeBanco, codigoAgencia, nomeAgencia;
};

struct Historico {
    int codigo = 0;
    QString descricao;
    QString especie;
    bool permiteAlterarEspecie = false;
};

// The movement the bank road writes.
struct Movimento {
    qint64 sequencial = 0;  // 0: the next of the sequence
    qint64 contaCorrente = 0;
    QDate data;
    int codigoHistorico = 0;
    QString especie;
    QString documento;
};

// A received cheque, kept in memory until the settlement is confirmed.
struct Cheque {
    QString codigoBanco, codigoAgencia, numeroConta, numeroCheque, codigoBarra;
    QDate vencimentoOriginal, vencimento;
    Centavos valor = 0;
    QString portador;
    QString codigoEspecie;
    qint64 codigoCliente = 0;
    QString codigoEmpenho;
    qint64 codigoRepresentante = 0;
    qint64 contaCorrente = 0;  // the account the dialog's check found
};

// A new title of a conversion, kept in memory until the conversion is confirmed.
struct NovoTitulo {
    qint64 sequencial = 0;  // reserved from the sequence; the number is the same
    int codigoEmpresa = 0;
    int codigoEmpresaLocal = 0;
    qint64 codigoCliente = 0;
    QString codigoEmpenho;
    qint64 codigoRepresentante = 0;
    qint64 idEspecieCobranca = 0;
    int codigoIndice = 0;
    int codigoBanco = 0;
    QString codigoEspecie;
    QDate emissao, vencimentoOriginal, vencimento;
    Centavos valor = 0;
    QString observacao;
    QString NumeroTitulo() const { return QString::number(sequencial); }
};

// What the user may change in a settlement line, by the company's parameters.
struct PermissoesLinha {
    bool contaCa1 = false, contaCa2 = false, contaCd1 = false, contaCd2 = false;
    bool valorA1 = false, valorA2 = false, valorD1 = false, valorD2 = false;
};

// What the dialogs show of a title beside its line.
struct DadosTitulo {
    qint64 titulo = 0;
    int codigoEmpresa = 0;
    QString codigoEspecie, numeroTitulo;
    QDate vencimento;
    Centavos valor = 0, valorAberto = 0;
    qint64 codigoCliente = 0;
    QString codigoEmpenho;
    qint64 codigoRepresentante = 0;
    qint64 idEspecieCobranca = 0;
    int codigoIndice = 0;
};

class LiquidacaoDados {
public:
    explicit LiquidacaoDados(Session& session);

    // The open titles among the keys, with fine, interest and updated value on dataBase;
    // in the order of the keys. Keys of titles no longer open are left out.
    std::vector<TituloPendente> Titulos(const std::vector<qint64>& chaves, const QDate& dataBase);
    std::optional<ParametrosLiquidacao> Parametros(int empresaLocal);
    // Numbers of the titles whose collection species the kind may not settle.
    QStringList ProibidosPelaEspecie(const std::vector<qint64>& chaves, int tipoBaixa);
    std::optional<TipoBaixa> Tipo(int codigo);
    PermissoesLinha Permissoes(int empresaLocal);
    std::optional<DadosTitulo> Titulo(qint64 titulo);
    // The description of a ledger account of the company or its branches; empty when none.
    QString DescricaoConta(const QString& conta, int empresaLocal);
    // The customers of the session's lines, distinct.
    int ClientesDasLinhas();
    std::optional<ContaCorrente> Conta(const QString& numero, int tipoBaixa, int empresaLocal);
    std::optional<Historico> HistoricoBancario(int codigo);
    // 1 when the connected user may cancel settlements.
    int PermiteCancelar();
    bool Configuracao(const char* coluna);  // a 0/1 switch of praxo.config_praxo

    // The session's settlement lines.
    void LimpaLinhas();
    // Writes the lines (accounts resolved for the local company and its branches; an account
    // of a zero amount is left empty).
    void GravaLinhas(const std::vector<LinhaLiquidacao>& linhas, int empresaLocal);
    void AtualizaLinha(const LinhaLiquidacao& linha, int empresaLocal);
    void ExcluiLinha(qint64 titulo);
    std::vector<LinhaLiquidacao> Linhas();
    Centavos TotalLiquido();
    Centavos TotalBruto();

    // Roads. Each writes in one transaction and refuses a title no longer open.
    void GravaBaixaUnica(qint64 titulo);
    qint64 GravaMovimento(const Movimento& movimento, bool numeracaoSequencial);
    void GravaCheques(const std::vector<Cheque>& cheques, const QDate& data, int empresaLocal, int tipoBaixa);
    qint64 GravaConversao(const std::vector<NovoTitulo>& novos, const QDate& data, qint64 codigoCliente);

    // The next key of a sequence named here (never from outside input).
    qint64 ProximaChave(const char* sequencia);
    // Whether a movement already carries this document for the account and species.
    bool DocumentoExiste(qint64 conta, const QString& documento, const QString& especie);

private:
    QString resolveConta(const QString& codigo, int empresaLocal);
    Session& session_;
};

// Keys as the text the statements split ("1,2,3").
QString ListaChaves(const std::vector<qint64>& chaves);

} // namespace praxo::liquidacao
