#!/usr/bin/env python3
"""Builds the payment golden files by hand, field by field, from the layouts' tables and
the values of tests/payments/GoldenTest.cpp. Run it only when a layout changes on purpose;
the tests never write these files. Windows-1252, CR LF after every line."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

def Z(v, w): return str(v).rjust(w, '0')
def B(v, w): return str(v).ljust(w, ' ')
def S(n): return ' ' * n

def line(fields, width):
    text = ''.join(fields)
    assert len(text) == width, (len(text), text)
    return text

def write(name, lines):
    with open(os.path.join(HERE, name), 'wb') as f:
        for l in lines:
            f.write(l.encode('cp1252') + b'\r\n')

TODAY_DMY, TODAY_YMD, NOW = '18122026', '20261218', '102030'
PAY = '21122026'
RAZAO30 = B('PRAXO DEMONSTRACAO LTDA', 30)

# ---------------------------------------------------------------- CNAB 240, Banco do Brasil
def cnab_files(brasil):
    bank = '001' if brasil else '041'
    digit2 = 'X' if brasil else ' '
    digit1 = '5' if brasil else '1'
    def company(agreement):
        return ['2', '47381629000192', agreement, '00123', '4', '000000060002', digit1, digit2, RAZAO30]
    agreement_file = '0001234560126' + S(7) if brasil else B('000123456', 20)
    agreement_batch = '0001234560126' + S(7) if brasil else '000123456' + S(11)
    out = []
    if brasil:
        out.append(line([bank, '0000', '0', S(9)] + company(agreement_file) +
                        [B('BANCO DO BRASIL', 30), S(10), '1', TODAY_DMY, NOW, '000102', '030', '00000', S(54), '000', S(12)], 240))
    else:
        out.append(line([bank, '0000', '0', S(9)] + company(agreement_file) +
                        ['BANCO DO ESTADO DO RIO GRANDE ', S(10), '1', TODAY_DMY, NOW, '000102', '089', '01600', S(20), S(20), S(29)], 240))

    def batch_header(lote, fin, mod, version, form):
        tail = [S(18)] if brasil else [B(form, 2), S(16)]
        return line([bank, Z(lote, 4), '1', 'C', fin, mod, '020' if brasil else version, ' '] + company(agreement_batch) +
                    [S(40), B('AVENIDA PAULISTA 1000', 30), S(20), B('SAO PAULO', 20), '01310', '100', 'SP'] + tail, 240)

    def prefix(lote, seq):
        return [bank, Z(lote, 4), '3', Z(seq, 5)]

    def batch_trailer(lote, count, total, boleto):
        rest = ['000000', S(165), S(10)] if (boleto or not brasil) else [S(181)]
        return line([bank, Z(lote, 4), '5', S(9), Z(count, 6), Z(total, 18), Z(0, 18)] + rest, 240)

    def ref(item):  # the company's reference of an item
        return B(item, 20) if brasil else B('D' + item, 20)

    # Batch 1: a credit (A, B).
    out.append(batch_header(1, '20', '01', '089', '01'))
    a_tail = [S(52), '0', S(10)] if brasil else [S(40), '01', '00020', S(2), S(3), '0', S(10)]
    out.append(line(prefix(1, 1) + ['A', '0', '00', '700' if brasil else '018', '341', '04321', '0', '000000098765', '4', ' ',
                                    B('PAPELARIA CONCEICAO LTDA', 30), ref('62001'), PAY, 'BRL', Z(0, 15), Z(100000, 15),
                                    S(20), Z(0, 8), Z(0, 15)] + a_tail, 240))
    b_tail = [Z(0, 15), S(30)] if brasil else [Z(0, 15), S(15), '0', Z(0, 6), S(8)]
    out.append(line(prefix(1, 2) + ['B', S(3), '2', '11222333000181', B('RUA DAS FLORES, 120', 30), S(20), B('CENTRO', 15),
                                    B('CAMPINAS', 20), '13010', '050', 'SP', '21122026', Z(100000, 15), Z(0, 15), Z(0, 15),
                                    Z(0, 15)] + b_tail, 240))
    out.append(batch_trailer(1, 4, 100000, False))

    # Batch 2: an FGTS payment (O, W).
    out.append(batch_header(2, '22', '11', '012', ''))
    barcode = '85810000008450000050112345678901234567890123'
    out.append(line(prefix(2, 1) + ['O', '0', '00', barcode, B('RECEITA FEDERAL', 30), '21122026', PAY, Z(84500, 15),
                                    ref('62004'), S(20), S(78)], 240))
    out.append(line(prefix(2, 2) + ['W', '1', '1', S(160), '01', B('0181', 6), '01', '47381629000192', '1234567890123456',
                                    '123456789', '12', S(13)], 240))
    out.append(batch_trailer(2, 4, 84500, False))

    # Batch 3: a DARF (N).
    out.append(batch_header(3, '22', '16', '012', ''))
    receita = '005952' if brasil else B('5952', 6)
    out.append(line(prefix(3, 1) + ['N', '0', '00', ref('62003'), S(20), RAZAO30, PAY, Z(123456, 15),
                                    receita, '01', '47381629000192', '16', '30112026', '12345678901234567',
                                    Z(123456, 15), Z(1000, 15), Z(0, 15), '21122026', S(18), S(10)], 240))
    out.append(batch_trailer(3, 3, 123456, False))

    # Batch 4: a boleto (J, J-52).
    out.append(batch_header(4, '98', '31', '040', ''))
    code = '341' + '9' + '5' + '9876' + '0000078040' + '1091234567890123456789012'
    nosso = B('000000000000123', 20) if brasil else S(20)
    out.append(line(prefix(4, 1) + ['J', '0', '00', code, B('PAPELARIA CONCEICAO LTDA', 30), '21122026', Z(78040, 15),
                                    Z(0, 15), Z(0, 15), PAY, Z(78040, 15), Z(0, 15), ref('62002'), nosso, '09', S(16)], 240))
    out.append(line(prefix(4, 2) + ['J', ' ', '00', '52', '2', '047381629000192', B('PRAXO DEMONSTRACAO LTDA', 40),
                                    '2', '011222333000181', B('PAPELARIA CONCEICAO LTDA', 40), '2', Z(0, 15), S(40), S(53)], 240))
    out.append(batch_trailer(4, 4, 78040, True))

    out.append(line([bank, '9999', '9', S(9), '000004', Z(len(out) + 1, 6), '000000', S(205)], 240))
    return out

# ---------------------------------------------------------------- PAGFOR
def pagfor():
    out = [line(['0', '00123456', '2', '047381629000192', B('PRAXO DEMONSTRACAO LTDA', 40), '20', '1', '00102', '00000',
                 TODAY_YMD, NOW, S(13), '0', S(388), '000001'], 500)]

    def detail(kind, inscricao, name, bank, agency_block, ref, fator, doc, paid, tipo_doc, numero_doc, mod, complement,
               title, tipo_conta, seq):
        return line(['1', kind, inscricao, B(name, 30), S(40), '00000000', bank, agency_block, B(ref, 16), '000',
                     '000000000000', S(15), '20261221', '20261201' if ref[0] == 'D' else '00000000', '00000000', '0',
                     fator, doc, Z(paid, 15), Z(0, 15), Z(0, 15), tipo_doc, numero_doc, S(2), mod, '20261221', S(3), '01',
                     S(10), '0', '00', S(4), S(78), complement, '00', B(title, 35), S(22), '00000', ' ', tipo_conta,
                     '0000000', S(8), Z(seq, 6)], 500)

    out.append(detail('2', '011222333000181', 'PAPELARIA CONCEICAO LTDA', '237', '04321' + '0' + '0000000098765' + '4 ',
                      'D62001', '0000', Z(100000, 10), 100000, '01', '0000005501', '01', S(40), '5501', '1', 2))
    out.append(detail('2', '011222333000181', 'PAPELARIA CONCEICAO LTDA', '341', '00000' + ' ' + '0000000000000' + '  ',
                      'D62002', '9876', Z(78040, 10), 78040, '04', '0000000000', '31',
                      '1091234567890123456789012' + '5' + '9' + S(13), '5502', '0', 3))
    out.append(detail('1', '529982247000025', 'JOSE DA SILVA', '341', '04321' + '0' + '0000000098765' + '4 ',
                      'T62003', '0000', Z(0, 10), 32000, '01', '0000000000', '03',
                      'C' + '000000' + '20' + '01' + S(29), 'TED/1', '0', 4))
    out.append(line(['9', '000005', Z(210040, 17), S(470), '000005'], 500))
    return out

write('brasil.rem', cnab_files(True))
write('cnab240.rem', cnab_files(False))
write('pagfor.rem', pagfor())
