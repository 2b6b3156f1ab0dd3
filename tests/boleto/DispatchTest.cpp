// The registry of bank classes and the dispatch by name, with its messages.
#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/model/TbqCobranca.h"
#include "boleto/engine/model/TbqTitulo.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo::boleto;

namespace {

// Gives the message of the praxo::Error thrown by f, or an empty string if f returns, so comparing
// with a message also fails when nothing was thrown.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const praxo::Error& e) {
        return e.message();
    }
    return {};
}

// The least a title needs to reach the dispatch: the bank code that selects the class and a number
// that reads as an integer.
TbqTitulo tituloDoBanco(const QString& codigo) {
    TbqTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(codigo);
    t.NossoNumero = "1";
    return t;
}

// The list is compared in order, so a bank added, dropped or registered in another place fails
// here.
TEST(Registro, OsVinteEOitoBancosNaOrdemDeRegistro) {
    QStringList nomes;
    for (const BankRules* regras : RegisteredBankClasses()) nomes << QString::fromLatin1(regras->ClassName);
    const QStringList esperados{
        "TbqBanco707", "TbqBanco237", "TbqBanco001", "TbqBanco004", "TbqBanco275", "TbqBanco356", "TbqBanco033",
        "TbqBanco341", "TbqBanco453", "TbqBanco422", "TbqBanco399", "TbqBanco479", "TbqBanco409", "TbqBanco347",
        "TbqBanco653", "TbqBanco745", "TbqBanco748", "TbqBanco756", "TbqBanco104", "TbqBanco246", "TbqBanco212",
        "TbqBanco643", "TbqBanco224", "TbqBanco021", "TbqBanco604", "TbqBanco329", "TbqBanco457", "TbqBanco094"};
    EXPECT_EQ(nomes, esperados);
    for (const QString& nome : esperados) {
        const BankRules* regras = FindBankClass(nome);
        ASSERT_NE(regras, nullptr) << nome.toStdString();
        // The last three characters of a class name are the bank code, and looking up by either
        // must give the very same entry, not an equal copy.
        EXPECT_EQ(FindBankRules(nome.right(3)), regras);
        // These four entries are called without asking first, so each registered bank has to
        // provide them.
        EXPECT_TRUE(regras->GetNomeBanco && regras->GetCampoLivreCodigoBarra && regras->CalcularDigitoNossoNumero &&
                    regras->FormatarBoleto)
            << nome.toStdString();
    }
    // Codes that are unregistered, all zeros or not numeric give a null pointer instead of an
    // error; raising the message is left to the dispatch.
    EXPECT_EQ(FindBankClass("TbqBanco229"), nullptr);
    EXPECT_EQ(FindBankRules("229"), nullptr);
    EXPECT_EQ(FindBankRules("000"), nullptr);
    EXPECT_EQ(FindBankRules("ABC"), nullptr);
}

TEST(Registro, NomesDosBancos) {
    // Names are compared exactly as the classes give them, including mixed case and the blank that
    // opens the name of 212.
    const std::pair<const char*, QString> nomes[] = {
        {"001", "Banco do Brasil SA"},
        {"004", "BANCO DO NORDESTE"},
        {"021", "BANESTES"},
        {"033", "Santander"},
        {"094", "Banco FINAXIS"},
        {"104", "Caixa Econ. Federal"},
        {"212", " Banco Original S/A"},
        {"224", "BANCO FIBRA"},
        {"237", "BRADESCO S.A."},
        {"246", "ABC do Brasil"},
        {"275", "Banco Real S.A."},
        {"329", "QI SCD"},
        {"341", QStringLiteral("Banco Itaú S.A.")},
        {"347", "SUDAMERIS"},
        {"356", "Banco Real ABN AMRO"},
        {"399", "HSBC"},
        {"409", "UNIBANCO"},
        {"422", "Banco Safra"},
        {"453", "BANCO RURAL"},
        {"457", "UY3"},
        {"479", "Bank Boston"},
        {"604", "BANCO INDUSTRIAL DO BRASIL"},
        {"643", "Banco Pine S/A"},
        {"653", "Banco Indusval S. A. - Voiter"},
        {"707", "DAYCOVAL"},
        {"745", "CITIBANK"},
        {"748", "SICREDI"},
        {"756", "SICOOB"},
    };
    for (const auto& [codigo, nome] : nomes) {
        TbqBanco banco;
        banco.SetCodigo(codigo);
        EXPECT_EQ(banco.Nome(), nome) << codigo;
    }
}

TEST(Despacho, MensagensDeBancoAusente) {
    TbqBanco vazio;
    // A bank with no code is reported as 000.
    EXPECT_EQ(errorOf([&] { vazio.Nome(); }), QStringLiteral("O banco 000 não está disponível"));
    TbqBanco outro;
    outro.SetCodigo("999");
    EXPECT_EQ(errorOf([&] { outro.Nome(); }), QStringLiteral("O banco 999 não está disponível"));

    // The empty code stands for a title whose bank was never set; like the bank above, it is named
    // 000 in the message.
    for (const char* codigo : {"", "999"}) {
        TbqTitulo t = tituloDoBanco(codigo);
        const QString esperado = QStringLiteral("Os boletos para o banco %1 não estão disponíveis")
                                     .arg(*codigo ? QString::fromLatin1(codigo) : QStringLiteral("000"));
        EXPECT_EQ(errorOf([&] { t.DigitoNossoNumero(); }), esperado);
        EXPECT_EQ(errorOf([&] { t.CodigoBarra(); }), esperado);
    }
    // Bank 229 has no class of its own; its messages name 237.
    TbqTitulo t229 = tituloDoBanco("229");
    // Bank 237 is itself registered, so this message does not mean its class is missing: it is
    // what a title of 229 gets.
    EXPECT_EQ(errorOf([&] { t229.DigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 237 não estão disponíveis"));
    EXPECT_EQ(errorOf([&] { t229.CodigoBarra(); }),
              QStringLiteral("Os boletos para o banco 237 não estão disponíveis"));
    BoletoTexts textos{"a", "n", "c", "e", "u"};
    // Unlike the two calls above, formatting for a bank without a class raises nothing: it returns
    // false and leaves the texts as they came.
    EXPECT_FALSE(FormatarBoletoDoBanco(t229, textos));
    EXPECT_EQ(textos.NossoNumero, "n");
}

// CodigoBarra also writes ChaveASBACE on the title, so a failure halfway must not leave a new key
// beside an old barcode. The X in the number makes the bank's computation throw.
TEST(Despacho, BarcodeNaoDevolvidoQuandoOBancoFalha) {
    TbqTitulo t = tituloDoBanco("341");
    t.ChaveASBACE = "antes";
    t.NossoNumero = "12X";
    EXPECT_THROW(t.CodigoBarra(), praxo::Error);
    // The failure came before the barcode was put together.
    EXPECT_EQ(t.ChaveASBACE, "antes");
}

// Banks without file support come in two kinds that callers must tell apart: some throw a message
// naming the bank, others quietly return false. Of the 28 registered banks, 104, 341 and 653 are
// in neither list.
TEST(Remessa, BancosQueRecusamEBancosSemArquivo) {
    TbqCobranca cobranca;
    QStringList linhas;
    const QStringList recusam{"001", "004", "021", "033", "212", "246", "275", "347", "356",
                              "399", "409", "422", "453", "479", "604", "643", "745"};
    for (const QString& codigo : recusam) {
        const BankRules* regras = FindBankRules(codigo);
        ASSERT_NE(regras, nullptr);
        // The name comes from the class itself, so the expected message follows any change made to
        // it.
        const QString nome = regras->GetNomeBanco();
        EXPECT_EQ(
            errorOf([&] { regras->GerarRemessa(cobranca, linhas); }),
            QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome));
        EXPECT_EQ(errorOf([&] { regras->LerRetorno(cobranca, linhas); }),
                  QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                      .arg(codigo, nome));
    }
    // False without an error is what lets TbqCobranca leave the disk alone for these banks.
    for (const char* codigo : {"094", "224", "237", "329", "457", "707", "748", "756"}) {
        const BankRules* regras = FindBankRules(codigo);
        EXPECT_FALSE(regras->GerarRemessa(cobranca, linhas)) << codigo;
        EXPECT_FALSE(regras->LerRetorno(cobranca, linhas)) << codigo;
    }
    // The same list went through every call above, so a single check shows that none of them added
    // a line.
    EXPECT_TRUE(linhas.isEmpty());
}

} // namespace
