/*
 * Builds and clears the surroundings of the merchandise return tests: a database with a small set
 * of related rows, a session on it, scripted dialogs and a list form with a return already chosen.
 * The neighbouring screens are replaced by doubles that note in a shared record what they were
 * given, so a test can check the call afterwards. SetUp places much of this behind global pointers
 * and factories, and TearDown has to take it out again before the fixture object goes away.
 */
#include "ReturnFixture.h"

#include "platform/Field.h"

#include <QInputDevice>

namespace praxo::test {

namespace {

// Orders 100 and 200 have items and stand at 'F'; order 300 has none and stands at 'A'. Both
// customers belong to representative 1, so representative 2 serves for refusals. Condition 60 is
// not tied to situation 1, and return reason 3 is inactive. The reason ids are given by hand, so
// their sequence is moved to 3 and its next value is 4.
const char* kFixture = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES (1, 'MATRIZ LTDA', 1);
INSERT INTO praxo_ven.entidade (id_entidade, nome, ativa, codigo_entidade, fantasia) VALUES
  (1, 'CLIENTE UM', 1, 501, 'CLIENTE UM'), (2, 'AGENTE UM', 1, 601, 'AGENTE UM'), (3, 'CLIENTE DOIS', 1, 502, 'DOIS'),
  (4, 'AGENTE DOIS', 1, 602, 'AGENTE DOIS');
INSERT INTO praxo_fin.situacao_cliente VALUES (1, 'NORMAL');
INSERT INTO praxo_fin.regiao_venda VALUES (1, 'SUL');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, id_entidade, sequencial_regiao_venda, sequencial_situacao_cliente)
VALUES (1, 'CLIENTE UM LTDA', 1, 1, 1), (2, 'CLIENTE DOIS LTDA', 3, NULL, 1);
INSERT INTO praxo_fin.representante (codigo_representante, razao_social, id_entidade, venda_padrao) VALUES
  (1, 'AGENTE UM', 2, 'NORMAL'), (2, 'AGENTE DOIS', 4, 'NORMAL');
INSERT INTO praxo_fin.cliente_representante VALUES (1, 1), (2, 1);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'COBRANÇA', 'CO');
INSERT INTO praxo_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (1, 1);
INSERT INTO praxo_ven.condicao_pagamento VALUES (1, 30, '30 DIAS'), (2, 60, '60 DIAS');
INSERT INTO praxo_fin.condicao_situacao VALUES (1, 1);
INSERT INTO praxo_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa) VALUES (1, 10, 'TABELA SUL', 1);
INSERT INTO praxo_ven.tabela_preco_representante VALUES (1, 1);
INSERT INTO praxo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES (1, 'VENDA', 'V'), (2, 'BONIFICAÇÃO', 'B');
INSERT INTO praxo_ven.categoria_pedido_representante VALUES (1, 1), (2, 1);
INSERT INTO praxo_ven.parametros (codigo_empresa, filtro_categoria_pedido, codigo_instrucao_parcial, codigo_instrucao_integral,
                                  codigo_bonificacao, classificacao_sem_envio, devolucao_outra_venda_s_envio)
VALUES (1, 0, 11, 12, 13, 14, 15);
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) VALUES
  (11, 'ABATIMENTO PARCIAL'), (12, 'BAIXA INTEGRAL'), (13, 'BONIFICAÇÃO'), (14, 'CLASSIFICAÇÃO SEM ENVIO'), (15, 'OUTRA VENDA');
INSERT INTO praxo_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, peso_bruto) VALUES
  (1, 1001, 'LINGUIÇA', 1, 1.1), (2, 1002, 'SALSICHA', 2, 2.2), (3, 1003, 'PRESUNTO', 3, 3.3);
INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, data_emissao,
  sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, codigo_representante,
  id_especie_cobranca, sequencial_regiao_venda, situacao)
VALUES (100, 1, 100, 1, DATE '2026-01-10', 1, 1, 1, 1, 1, 1, 'F'),
       (200, 1, 200, 1, DATE '2026-01-11', 2, 1, 1, 1, 1, 1, 'F'),
       (300, 1, 300, 1, DATE '2026-01-12', 1, 1, 1, 1, 1, 1, 'A');
INSERT INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario,
                                   tipo_unidade_medida) VALUES
  (1001, 100, 1, 10, 5, 'P'), (1002, 100, 2, 4, 8, 'U'), (2001, 200, 1, 3, 5, 'P');
INSERT INTO praxo_ven.setor_ocorrencia_devolucao VALUES (1, 'COMERCIAL'), (2, 'LOGÍSTICA');
INSERT INTO praxo_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, ativo) VALUES
  (1, 'AVARIA', 0, 1), (2, 'QUEBRA DE PESO', 1, 1), (3, 'ANTIGO', 0, 0);
SELECT setval('praxo_ven.sq_motivo_devolucao_venda', 3);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
  codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor)
VALUES (9001, 1, 1, 'T-300', 1, current_date, current_date + 30, current_date + 30, 100);
INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, sequencial_pedido)
VALUES (1, 9001, 300);
INSERT INTO praxo_rh.funcionario (id_funcionario, username, visualizar_pedidos) VALUES (1, 'praxo_app', 1);
)SQL";

// Copies what the caller put into the screen at the moment it is shown, so the fields and the
// SEQUENCIAL_PEDIDO param must be set before ShowModal.
class InstrucaoDouble : public vizinhos::TF_Instrucao_Titulo {
public:
    explicit InstrucaoDouble(Recorded& r) : r_(r) {}
    void ShowModal() override {
        ++r_.instrucoes;
        r_.instrucaoCodigo = Edit_Instrucao;
        r_.instrucaoDescricao = Lb_Instrucao;
        r_.instrucaoPedido = *Q_Titulo_Params.Find(QStringLiteral("SEQUENCIAL_PEDIDO"));
        r_.instrucaoDesabilitados = Desabilitados;
        // Thrown last, after the call has been counted and its values kept, so a test of the
        // failure can still look at them.
        if (r_.falhaInstrucao)
            throw Error(QStringLiteral("falha na instrução"));
    }
    Recorded& r_;
};

class RecebimentoDouble : public vizinhos::TF_Recebimento_Titulo {
public:
    explicit RecebimentoDouble(Recorded& r) : r_(r) {}
    void ShowModal() override {
        ++r_.recebimentos;
        r_.recebimentoIntegral = devolucao_integral;
        r_.recebimentoCliente = Edit2 + QLatin1Char(' ') + Label2;
    }
    Recorded& r_;
};

class TituloReceberDouble : public vizinhos::TF_Titulo_Receber_Novo {
public:
    explicit TituloReceberDouble(Recorded& r) : r_(r) {}
    QVariant PrimeiraEmpresa() override { return 1; }
    void AbreTitulos() override {}
    void B_NovoClick() override {
        ++r_.titulosReceber;
        auto* link = F_DevolucaoMercadoriaAssistente();
        // Noted at the moment of the click, so a later change of the flag does not matter; with no
        // wizard registered it reads false.
        r_.tituloDevolucaoAoAbrir = link && link->titulo_devolucao;
    }
    void B_AlteraClick(bool somenteLeitura) override {
        // The bool adds 0 or 1, so openings for change are not counted, though the key they were
        // given is kept.
        r_.titulosConsultados += somenteLeitura;
        r_.tituloConsultado = *Q_Titulo_Receber_Params.Find(QStringLiteral("CHAVE"));
    }
    Recorded& r_;
};

class TituloPagarDouble : public vizinhos::TF_Titulo_Pagar {
public:
    explicit TituloPagarDouble(Recorded& r) : r_(r) {}
    QVariant PrimeiraEmpresa() override { return 1; }
    void AbreTitulos() override {}
    void NovoTituloModal() override {
        ++r_.titulosPagar;
        r_.pagarValor = v_ValorDevolucao;
        r_.pagarCliente = v_ClienteDevolucao;
        r_.pagarEmpresa = v_EmpresaDevolucao;
    }
    // Answers the title key held in the record, which lets a test decide what the screen reports
    // as saved.
    double TituloAtual() override { return r_.tituloPagarSalvo; }
    Recorded& r_;
};

} // namespace

void ReturnFixture::SetUp() {
    // May skip the test, and then the lines below do not run; a derived SetUp has to ask IsSkipped
    // before using db or session.
    PRAXO_REQUIRE_DATABASE();
    QInputDevice::devices();
    EnsureQtApplication();
    db = std::make_unique<TestDatabase>();
    db->AdminExec(QString::fromUtf8(kFixture));
    session.Adopt(db->ConnectAsHost(1));
    dialogs = std::make_shared<ScriptedDialogs>();
    // A question with no queued button gets Yes; a test queues one where it needs another answer.
    dialogs->SetDefaultConfirmation(true);
    SetDialogBackend(dialogs);

    lista.DBLookupComboBox1.KeyValue = 1;
    lista.sequencial_pedido = 100;
    lista.codigo_cliente = 1;
    lista.codigo_cliente_devolucao = 1;
    lista.valor_devolucao = 40;
    lista.CarregaParametros(session);
    F_DevolucaoMercadoria() = &lista;

    // Each call makes a fresh double, and the doubles write to the fixture's one rec. The
    // factories hold this, so TearDown must empty them.
    vizinhos::Telas().instrucao = [this](QWidget*) { return std::make_unique<InstrucaoDouble>(rec); };
    vizinhos::Telas().recebimento = [this](QWidget*) { return std::make_unique<RecebimentoDouble>(rec); };
    vizinhos::Telas().tituloReceber = [this](QWidget*) { return std::make_unique<TituloReceberDouble>(rec); };
    vizinhos::Telas().tituloPagar = [this](QWidget*) { return std::make_unique<TituloPagarDouble>(rec); };
}

void ReturnFixture::TearDown() {
    // TearDown also runs after a skipped SetUp, when dialogs is still null. On a failure the
    // dialogs shown are printed, as an unexpected refusal may explain it.
    if (HasFailure() && dialogs)
        for (const ShownDialog& d : dialogs->Shown())
            std::fprintf(stderr, "shown %s: %s\n", qPrintable(d.kind), qPrintable(d.text + " " + d.detail));
    vizinhos::Telas() = {};
    F_DevolucaoMercadoria() = nullptr;
    // The runner may hold references to a test's local variables or to the fixture, so it must not
    // stay for the next test.
    SetModalRunner({});
    SetDialogBackend(nullptr);
}

QStringList ReturnFixture::messages() const {
    QStringList out;
    for (const ShownDialog& d : dialogs->Shown())
        out << d.text;
    return out;
}

// Adds a product to the list form's returned goods in unit 'P' and leaves the new row current, so
// a test can Edit it at once. The tests also use it for products that order 100 lacks, such as 3
// and 4.
void ReturnFixture::devolveItem(double produto, double quantidade, double desconto) {
    Dataset& d = lista.Q_WorkItemPedido;
    d.Append();
    d.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).SetValue(produto);
    d.FieldByName(QStringLiteral("QUANTIDADE")).SetValue(quantidade);
    d.FieldByName(QStringLiteral("DESCONTO")).SetValue(desconto);
    d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).SetValue(QStringLiteral("P"));
    d.Post();
}

} // namespace praxo::test
