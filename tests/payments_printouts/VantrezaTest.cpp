// The Vantreza trade bills: the items of a bill as recorded jobs, the special conditions
// asked once per form, the producer's data, the agreement reference, the observation
// lines, the amount in words filled with asterisks, the marks and the refusals.
#include "PrintoutFixture.h"

#include "payments/printouts/DuplicataVantreza.h"
#include "payments/printouts/PrintoutText.h"
#include "payments/printouts/TF_Duplicata.h"

#include "database/ClausulaIn.h"
#include "platform/Errors.h"

namespace praxo::pagamento {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Adds four bills, 901 to 904, and a form to the base fixture. The tests choose bills by key,
// print them through the form, then check the recorded jobs and the situation each bill has in the
// database.
class VantrezaTest : public test::PrintoutFixture {
protected:
    void SetUp() override {
        PrintoutFixture::SetUp();
        // The base SetUp may have skipped the test, which leaves db null and the session
        // unconnected.
        if (IsSkipped())
            return;
        // 901 carries nearly every optional item: abatement, discount, agreement, invoice,
        // representative and observations. 902 belongs to a person and is tied to a rural
        // property. The client of 903 has a tax number without digits, which stops the printing.
        // 904 is a plain bill. All four start at 'G'.
        db->AdminExec(s(
            "UPDATE praxo_fin.cliente SET inscricao_estadual = '9012345678', endereco_cobranca = 'CAIXA POSTAL', "
            "numero_cobranca = '77', cep_cobranca = '86000-000', cidade_cobranca = 'LONDRINA', uf_cobranca = 'PR' "
            "WHERE codigo_cliente = 1;"
            "INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, cidade, "
            "uf, cep) VALUES (2, 'JOSÉ PRODUTOR', 'F', '12345678901', 'SITIO', 'S/N', 'ROLÂNDIA', 'PR', '86600000'), "
            "(3, 'SEM DOCUMENTO', 'J', 'ISENTO', 'RUA B', '1', 'LONDRINA', 'PR', '86000000');"
            "INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (1, 'DUPLICATA MERCANTIL');"
            "INSERT INTO praxo_fin.representante (codigo_representante, razao_social) VALUES (7, 'REPRESENTACOES "
            "PARANA LTDA E OUTROS NOMES');"
            "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, "
            "numero_titulo, codigo_cliente, id_especie_cobranca, codigo_representante, data_emissao, data_vencimento, "
            "valor, abatimento, desconto, data_desconto, situacao_duplicata) VALUES "
            "(901, 1, 1, '000450-1', 1, 1, 7, DATE '2026-03-02', DATE '2026-03-02', 450, 12.5, 3, DATE '2026-03-10', 'G'),"
            "(902, 1, 1, '000451-1', 2, 1, NULL, DATE '2026-03-05', DATE '2026-04-04', 1234.5, 0, 3, DATE '2026-03-20', 'G'),"
            "(903, 1, 1, '000452-1', 3, 1, NULL, DATE '2026-03-05', DATE '2026-04-04', 10, 0, 0, NULL, 'G'),"
            "(904, 1, 1, '000453-1', 1, 1, NULL, DATE '2026-03-05', DATE '2026-04-04', 20, 0, 0, NULL, 'G');"
            // 901: an abatement instruction and an order item with a contractual discount.
            "INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao) "
            "VALUES (4, 'ABATIMENTO', 'A');"
            "INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, "
            "codigo_instrucao_cobranca, data) VALUES (1, 901, 4, now());"
            "INSERT INTO praxo_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido) VALUES (50, 1, 50);"
            "INSERT INTO praxo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, desconto_contratual) "
            "VALUES (1, 50, 2);"
            "INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, data_saida) "
            "VALUES (11, 1, 450, DATE '2026-03-03');"
            "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, "
            "sequencial_pedido, sequencial_nota_saida) VALUES (1, 901, 50, NULL), (2, 901, NULL, 11);"
            // 902: sold at a member's rural property.
            "INSERT INTO praxo_coop.propriedade_rural (id_propriedade_rural, inscricao_produtor, endereco, cidade, cep, "
            "uf) VALUES (1, 'PR-123456', 'ESTRADA DO CAFE KM 5', 'ARAPONGAS', '86700000', 'PR');"
            "INSERT INTO praxo_fin.venda_pdv (id_venda_pdv, id_propriedade_rural) VALUES (1, 1);"
            "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber, "
            "id_venda_pdv) VALUES (3, 902, 1);"
            "INSERT INTO praxo_fin.titulo_receber_observacao (sequencial_titulo_receber, observacao1, observacao2, "
            "observacao3, observacao4) VALUES (901, 'A', 'NF 450', 'PARCELA', 150), (901, 'B', 'NF 451', 'PARCELA', "
            "150.5), (901, 'C', 'NF 452', 'SALDO', NULL);"));
        // The form is made last because it takes the session, which is connected only in the base
        // SetUp.
        form = std::make_unique<TF_Duplicata>(session);
        form->RDprintDuplicata.TamanhoQteLinhas = 36;
    }
    // These are bill keys in key list 2, unlike the Dolmacor test, which puts invoice keys in list
    // 0. Clearing first makes each call replace the choice before it.
    void choose(std::initializer_list<int> titulos) {
        LimpaClausulaIn(session, 2);
        for (int t : titulos)
            InsereClausulaIn(session, 2, double(t));
    }
    // Reads all bills in key order, so one comparison also shows that those not chosen kept their
    // situation.
    QString marks() {
        return Scalar(s("SELECT string_agg(sequencial_titulo_receber || ':' || situacao_duplicata, ' ' "
                        "ORDER BY sequencial_titulo_receber) FROM praxo_fin.titulo_receber"));
    }
    // Looks only at the first page of a job and needs the exact line and column where the text
    // starts. The two markers tell a missing job from a missing text, and "<no cell>" also lets a
    // case assert that nothing was printed at a place.
    QString cell(std::size_t job, int linha, int coluna) {
        if (job >= printer->trabalhos.size())
            return s("<no job>");
        for (const CelulaTexto& c : printer->trabalhos[job].paginas.at(0).celulas)
            if (c.linha == linha && c.coluna == coluna)
                return c.texto;
        return s("<no cell>");
    }
    // Counts the text questions among the dialogs shown since the last ClearShown; confirmations
    // do not count.
    int inputs() {
        int n = 0;
        for (const auto& shown : dialogs->Shown())
            n += shown.kind == QLatin1String("input");
        return n;
    }
    std::unique_ptr<TF_Duplicata> form;
};

TEST_F(VantrezaTest, BillItemsAsTheFormReadsThem) {
    choose({901, 902});
    ImprimeDuplicatasVantreza(*form, session);
    // Each bill is a job of its own, so job 0 is 901 and job 1 is 902.
    ASSERT_EQ(printer->trabalhos.size(), 2u);
    // Amounts are right-aligned in 10 characters, and an observation without a value prints as
    // 0,00. 901 is issued and due on the same day and shows "C/Apresen." where 902 shows its due
    // date. The words come in lines of 43 characters: the text of 901 takes 31 with its blank, so
    // 12 asterisks follow, while 902 is cut at "CINQ" and continues below. "MARçO" keeps its small
    // ç because only plain letters are upper-cased.
    const struct {
        std::size_t job;
        int linha, coluna;
        const char* texto;
    } cases[] = {
        {0, 7, 56, "02 DE MARçO DE 2026"},
        {0, 9, 7, "MARçO"},
        {0, 9, 22, "2026"},
        {0, 11, 29, "000450-1"},
        {0, 11, 41, "    450,00"},
        {0, 11, 62, "C/Apresen."},
        {0, 13, 36, "R$ 12,5 REF. ACORDO COMERCIAL"},  // the abatement wins over the discount
        {0, 13, 38, "<no cell>"},
        {0, 14, 38, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"},
        {0, 16, 39, "RUA A 10"},
        {0, 17, 77, "PR "},
        {0, 18, 39, "CAIXA POSTAL 77 - CEP.86000-000 - LONDRINA-PR"},
        {0, 19, 39, "CENTRO"},
        {0, 20, 39, "11.222.333/0001-81"},
        {0, 20, 66, "9012345678"},
        {0, 22, 38, "QUATROCENTOS E CINQUENTA REAIS ************"},
        {0, 23, 38, "*******************************************"},
        {0, 24, 38, "*******************************************"},
        {0, 31, 29, "03"},
        {0, 32, 29, "DUPLICATA MERCANTIL"},
        {0, 33, 29, "REPRESENTANTE.: 7 - REPRESENTACOES PARANA LTDA E OUT"},
        // observation rows on lines 13 to 15
        {0, 13, 2, "A"},
        {0, 14, 5, "NF 451"},
        {0, 15, 13, "SALDO"},
        {0, 13, 17, "    150,00"},
        {0, 14, 17, "    150,50"},
        {0, 15, 17, "      0,00"},
        // 902: the producer's data, a CPF, a discount without abatement, no invoice day
        {1, 11, 62, "04/04/2026"},
        {1, 11, 41, "  1.234,50"},
        {1, 13, 38, "3"},
        {1, 13, 60, "20/03/2026"},
        {1, 13, 36, "<no cell>"},
        {1, 16, 39, "ESTRADA DO CAFE KM 5"},
        {1, 17, 39, "ARAPONGAS"},
        {1, 17, 66, "86700000"},
        {1, 20, 39, "123.456.789-01"},
        {1, 20, 66, "PR-123456"},
        {1, 19, 39, " - "},
        {1, 31, 29, "<no cell>"},
        {1, 33, 29, "REPRESENTANTE.: "},
        {1, 22, 38, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell(c.job, c.linha, c.coluna), s(c.texto)) << "bill " << c.job << " line " << c.linha << " col "
                                                              << c.coluna;
    // Both printed bills change from 'G' to 'I'; the two not chosen stay as they were.
    EXPECT_EQ(marks(), s("901:I 902:I 903:G 904:G"));
}

TEST_F(VantrezaTest, SpecialConditionsAreAskedOncePerForm) {
    struct Case {
        std::optional<QString> resposta;
        const char* linha14;
    };
    for (const Case& c : {Case{std::nullopt, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"},
                          Case{s("   "), ""},
                          Case{s("2%"), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 2% AO MES"}}) {
        SCOPED_TRACE(c.linha14);
        // The answer is kept by the form, so each case needs a new one; with a shared form the
        // later cases would never be asked.
        TF_Duplicata f(session);
        f.RDprintDuplicata.TamanhoQteLinhas = 36;
        // The dialogs and the recorder are shared by the cases, so what the previous one left must
        // go before counting.
        dialogs->ClearShown();
        printer->trabalhos.clear();
        // One answer is queued for two runs, so the second run has to reuse it.
        dialogs->QueueText(c.resposta);
        choose({904});
        ImprimeDuplicatasVantreza(f, session);
        // The bill is already marked 'I' by now and prints again all the same.
        choose({904});
        ImprimeDuplicatasVantreza(f, session);
        EXPECT_EQ(inputs(), 1);
        ASSERT_EQ(printer->trabalhos.size(), 2u);
        // Job 1 comes from the second run, which shows that the answer was carried over and not
        // just left unasked.
        EXPECT_EQ(cell(1, 14, 38), s(c.linha14));
        EXPECT_EQ(dialogs->Shown().front().caption, s("Condições Especiais"));
    }
}

TEST_F(VantrezaTest, CancelledBillIsSkippedUnmarkedAndTheNextPrinted) {
    choose({901, 902, 904});
    // The text question comes once, before the bills. The three buttons then answer the print
    // dialogs of 901, 902 and 904 in turn, so the No falls on 902.
    dialogs->QueueText(std::nullopt);
    dialogs->QueueButton(mbYes);
    dialogs->QueueButton(mbNo);
    dialogs->QueueButton(mbYes);
    ImprimeDuplicatasVantreza(*form, session);
    // The declined bill delivers no job, and the run goes on to 904 instead of stopping.
    EXPECT_EQ(printer->trabalhos.size(), 2u);
    EXPECT_EQ(marks(), s("901:I 902:G 903:G 904:I"));
}

TEST_F(VantrezaTest, RefusalsLeaveTheBillUnmarked) {
    // A printer that refuses: the run stops, that bill keeps its situation.
    choose({904});
    printer->recusa = s("A impressora de texto /dev/lp0 recusou a impressão: sem papel.");
    EXPECT_THROW(ImprimeDuplicatasVantreza(*form, session), Error);
    EXPECT_EQ(marks(), s("901:G 902:G 903:G 904:G"));
    // The same form is used again below, so a failed delivery must not leave its job open.
    EXPECT_FALSE(form->RDprintDuplicata.Aberto());
    // The recorder refuses while this text is set; it is emptied so that the second half can
    // print.
    printer->recusa.clear();

    // A tax number without digits stops before its job opens, naming the title; the bill
    // before it stays printed and marked.
    choose({902, 903, 904});
    try {
        ImprimeDuplicatasVantreza(*form, session);
        ADD_FAILURE() << "printed a bill without a tax number";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(s("903"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(s("ISENTO"))) << e.message().toStdString();
    }
    // The refused job of the first half was not recorded, so the only one is that of 902.
    EXPECT_EQ(printer->trabalhos.size(), 1u);
    EXPECT_EQ(marks(), s("901:G 902:I 903:G 904:G"));
}

TEST(TaxMasks, DigitsAreMaskedOrRefused) {
    // Only digits count, and zeros fill the number up on the left: "42" becomes 12 zeros and 42 as
    // a CNPJ. For a CPF leading zeros beyond 11 digits are dropped, so "0012345678901" gives the
    // same result as "12345678901", but the 14 digits of 11222333000181 do not fit and are
    // refused. A text without digits is refused by both.
    const struct {
        const char* texto;
        const char* cnpj;
        const char* cpf;
    } cases[] = {
        {"11222333000181", "11.222.333/0001-81", "<error>"},
        {"11.222.333/0001-81", "11.222.333/0001-81", "<error>"},
        {"12345678901", "00.012.345/6789-01", "123.456.789-01"},
        {"0012345678901", "00.012.345/6789-01", "123.456.789-01"},
        {"42", "00.000.000/0000-42", "000.000.000-42"},
        {"ISENTO", "<error>", "<error>"},
        {"", "<error>", "<error>"},
    };
    // Turns a refusal into a text, so the table can hold results and errors in the same columns.
    auto run = [](QString (*f)(const QString&), const char* t) {
        try {
            return f(QString::fromUtf8(t));
        } catch (const Error&) {
            return QStringLiteral("<error>");
        }
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(FormataCNPJ, c.texto), QString::fromUtf8(c.cnpj)) << c.texto;
        EXPECT_EQ(run(FormataCPF, c.texto), QString::fromUtf8(c.cpf)) << c.texto;
    }
}

} // namespace
} // namespace praxo::pagamento
