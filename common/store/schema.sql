-- The database of a data folder. Every table: recno, its physical order, and columns that all have a default.
-- Amounts, prices, quantities and rates are INTEGER millionths (Decimal); logicals 0 or 1; dates 'YYYY-MM-DD' or ''.
--
-- History (PRAGMA user_version):
--   1  shops, users and rights, texts, log, skins, code tables and basic lists; goods, stock, members, sales,
--      held bills, the touch menu and presets
--   2  vendors, projects, members' question-and-answer notes, the members' purchase-history view
--   3  purchase orders, supplier bills and returns, supplier payments and their settlements, stock adjustments
--   4  staff, the label work table
--   5  what invoices ship against a customer order, and the open orders, found by index
--   6  the enquiries' views (stock movements, bill lines, payables documents and payments, the payables
--      report's rows) and the index of a goods' movements by date
--   7  the ledger (chart of accounts, ledger lines, posting log, periods and their views), journals,
--      customer receipts, attendance, bonus schemes, the sales work table, the document transfer view
--   8  bill numbers, goods codes and barcodes and user codes unique in the store itself; a member's bills
--      found by code and date; no index on a bill's type alone, which selects nothing; the open supplier
--      bills found by their own index
-- One row per shop; 'MAIN' is the head office.
CREATE TABLE system (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    shop TEXT NOT NULL DEFAULT '',
    co_name TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    tel TEXT NOT NULL DEFAULT '',
    fax TEXT NOT NULL DEFAULT '',
    logo_name TEXT NOT NULL DEFAULT '',
    footer TEXT NOT NULL DEFAULT '',
    fn_year INTEGER NOT NULL DEFAULT 0,
    fn_start TEXT NOT NULL DEFAULT '',
    fn_end TEXT NOT NULL DEFAULT '',
    period TEXT NOT NULL DEFAULT '',
    ar_ac TEXT NOT NULL DEFAULT '',
    ap_ac TEXT NOT NULL DEFAULT '',
    sales_ac TEXT NOT NULL DEFAULT '',
    purchase_ac TEXT NOT NULL DEFAULT '',
    bank_p_ac TEXT NOT NULL DEFAULT '',
    bank_r_ac TEXT NOT NULL DEFAULT '',
    stock TEXT NOT NULL DEFAULT '',
    stock_cost TEXT NOT NULL DEFAULT '',
    entry_start TEXT NOT NULL DEFAULT '',
    entry_end TEXT NOT NULL DEFAULT '',
    panel_com TEXT NOT NULL DEFAULT '',
    panel_port TEXT NOT NULL DEFAULT '',
    drawer_com TEXT NOT NULL DEFAULT '',
    drawer_port TEXT NOT NULL DEFAULT '',
    weight_com TEXT NOT NULL DEFAULT '',
    weight_port TEXT NOT NULL DEFAULT '',
    receiptprt TEXT NOT NULL DEFAULT '',
    labelprt TEXT NOT NULL DEFAULT '',
    auto_print INTEGER NOT NULL DEFAULT 0,
    auto_cost INTEGER NOT NULL DEFAULT 0,
    inv_size TEXT NOT NULL DEFAULT '',
    backuppath TEXT NOT NULL DEFAULT '',
    delaylock INTEGER NOT NULL DEFAULT 0,
    fmt_ar TEXT NOT NULL DEFAULT '',
    fmt_ap TEXT NOT NULL DEFAULT '',
    fmt_os TEXT NOT NULL DEFAULT '',
    fmt_ir TEXT NOT NULL DEFAULT '',
    fmt_bp TEXT NOT NULL DEFAULT '',
    fmt_jr TEXT NOT NULL DEFAULT '',
    fmt_adj TEXT NOT NULL DEFAULT '',
    fmt_quo TEXT NOT NULL DEFAULT '',
    fmt_order TEXT NOT NULL DEFAULT '',
    fmt_del TEXT NOT NULL DEFAULT '',
    fmt_sr TEXT NOT NULL DEFAULT '',
    fmt_po TEXT NOT NULL DEFAULT '',
    fmt_pr TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX system_shop_i ON system (shop);

-- Users. user_pass holds a salted slow hash of the password as the back office compares it (trimmed, exact);
-- user_pass_ci one of the form the front counter compares (letter case and trailing blanks ignored).
CREATE TABLE pw (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    user_code TEXT NOT NULL DEFAULT '',
    user_name TEXT NOT NULL DEFAULT '',
    user_pass TEXT NOT NULL DEFAULT '',
    user_pass_ci TEXT NOT NULL DEFAULT '',
    pos TEXT NOT NULL DEFAULT '',
    shoplist TEXT NOT NULL DEFAULT '',
    frontdesk INTEGER NOT NULL DEFAULT 0,
    unicode TEXT NOT NULL DEFAULT '',
    skin TEXT NOT NULL DEFAULT '',
    lang TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX pw_user_name ON pw (user_name);
CREATE INDEX pw_code_i ON pw (user_code);
CREATE UNIQUE INDEX pw_code_u ON pw (user_code) WHERE user_code <> '';
CREATE INDEX pw_unicode ON pw (unicode);

-- A user's rights per rights item; flag = 1 read + 2 add + 4 edit + 8 delete + 16 print + 32 visible + 64 approve.
CREATE TABLE pwtran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    item_code TEXT NOT NULL DEFAULT '',
    item_name_c TEXT NOT NULL DEFAULT '',
    item_name_s TEXT NOT NULL DEFAULT '',
    item_name_e TEXT NOT NULL DEFAULT '',
    f_read INTEGER NOT NULL DEFAULT 0,
    f_add INTEGER NOT NULL DEFAULT 0,
    f_edit INTEGER NOT NULL DEFAULT 0,
    f_delete INTEGER NOT NULL DEFAULT 0,
    f_print INTEGER NOT NULL DEFAULT 0,
    f_visible INTEGER NOT NULL DEFAULT 0,
    f_approve INTEGER NOT NULL DEFAULT 0,
    set_all INTEGER NOT NULL DEFAULT 0,
    flag INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX pwtran_item_code ON pwtran (unicode, item_code);

-- Rights items, one per rights position of the back office's menu, in menu order.
CREATE TABLE item_list (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    item_code TEXT NOT NULL DEFAULT '',
    item_name_c TEXT NOT NULL DEFAULT '',
    item_name_s TEXT NOT NULL DEFAULT '',
    item_name_e TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX item_list_item_code ON item_list (item_code);

-- Message and caption texts by key.
CREATE TABLE lang_file (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    chinese_t TEXT NOT NULL DEFAULT '',
    chinese_s TEXT NOT NULL DEFAULT '',
    english TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX lang_file_code ON lang_file (code);

-- The system log.
CREATE TABLE logfile (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL DEFAULT '',
    action_time TEXT NOT NULL DEFAULT '',
    prog_name TEXT NOT NULL DEFAULT '',
    action TEXT NOT NULL DEFAULT '',
    del_flag INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX logfile_user_id ON logfile (user_id);
CREATE INDEX logfile_action_time ON logfile (action_time);

-- The skins the frame can be drawn with.
-- "desc" is the skin's configuration text (title font, colours, button areas, corner runs); its
-- eight bitmaps CODE1.bmp ... CODE8.bmp lie in DATA1.
CREATE TABLE skin (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX skin_code ON skin (code);

-- Currencies; rate is the base-currency amount of one unit; df marks the base currency.
CREATE TABLE currency (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    rate INTEGER NOT NULL DEFAULT 0,
    df INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX currency_code_i ON currency (code);
CREATE INDEX currency_name_i ON currency (name);

-- Remark texts that documents take over.
CREATE TABLE remarks (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX remarks_code_i ON remarks (code);

-- Departments.
CREATE TABLE department (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX department_code_i ON department (code);
CREATE INDEX department_name_i ON department (name);

-- Member types with their discount in percent.
CREATE TABLE mb_type (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT '',
    disc INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX mb_type_name_i ON mb_type (name);

-- Categories of goods and vendors.
CREATE TABLE category (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX category_name_i ON category (name);

-- Payment methods; 'CASH' is kept.
CREATE TABLE b_paytype (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX b_paytype_name_i ON b_paytype (name);

-- Goods and stock
-- Goods; code is six digits, codes and non-empty barcodes form one name space; qty is the total over all shops.
CREATE TABLE goods (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    code TEXT NOT NULL DEFAULT '',
    barcode TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    category TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    unit TEXT NOT NULL DEFAULT '',
    unit_qty INTEGER NOT NULL DEFAULT 1000000,
    price INTEGER NOT NULL DEFAULT 0,
    cost INTEGER NOT NULL DEFAULT 0,
    qty INTEGER NOT NULL DEFAULT 0,
    qty_min INTEGER NOT NULL DEFAULT 0,
    pos TEXT NOT NULL DEFAULT '',
    weigmeasur INTEGER NOT NULL DEFAULT 0,
    pic_name TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    file_date TEXT NOT NULL DEFAULT '',
    codeto TEXT NOT NULL DEFAULT '',
    unit_rate INTEGER NOT NULL DEFAULT 0,
    pqty INTEGER NOT NULL DEFAULT 0,
    color TEXT NOT NULL DEFAULT '',
    size TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX goods_code_i ON goods (code);
CREATE INDEX goods_name_i ON goods (name);
CREATE INDEX goods_category_i ON goods (category);
CREATE INDEX goods_barcode_i ON goods (barcode);
CREATE UNIQUE INDEX goods_code_u ON goods (code) WHERE code <> '';
CREATE UNIQUE INDEX goods_barcode_u ON goods (barcode) WHERE barcode <> '';

-- The vendors of a goods item and their prices.
CREATE TABLE goods_vendor (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    vend_code TEXT NOT NULL DEFAULT '',
    vend_name TEXT NOT NULL DEFAULT '',
    price INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX goods_vendor_code_i ON goods_vendor (code);

-- Quantity-break prices: amt is the price of qty units.
CREATE TABLE goods_price (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX goods_price_code_i ON goods_price (code);

-- Stock per shop: one row per goods and shop; the goods' qty is the sum of its rows.
CREATE TABLE goods_stock (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    shop TEXT NOT NULL DEFAULT '',
    size TEXT NOT NULL DEFAULT '',
    color TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE UNIQUE INDEX goods_stock_code_shop ON goods_stock (code, shop);

-- Stock movements: refno is the document's key, all_refno its number; qty and amount are never signed.
CREATE TABLE g_history (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    all_refno TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    amount INTEGER NOT NULL DEFAULT 0,
    inoutflag TEXT NOT NULL DEFAULT '',
    shop TEXT NOT NULL DEFAULT '',
    size TEXT NOT NULL DEFAULT '',
    color TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX g_history_refno_i ON g_history (refno);
CREATE INDEX g_history_prod_i ON g_history (prod_code);

-- Members
-- status 1 means disabled; a membership has expired once a moment is later than expire_date 00:00:00.
CREATE TABLE customer (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    mb_type TEXT NOT NULL DEFAULT '',
    mb_disc INTEGER NOT NULL DEFAULT 0,
    join_date TEXT NOT NULL DEFAULT '',
    expire_date TEXT NOT NULL DEFAULT '',
    status INTEGER NOT NULL DEFAULT 0,
    sales_name TEXT NOT NULL DEFAULT '',
    tel_co TEXT NOT NULL DEFAULT '',
    tel_home TEXT NOT NULL DEFAULT '',
    tel_mobile TEXT NOT NULL DEFAULT '',
    fax TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    marks INTEGER NOT NULL DEFAULT 0,
    label_tag INTEGER NOT NULL DEFAULT 0,
    contact TEXT NOT NULL DEFAULT '',
    tel TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX customer_code_i ON customer (code);
CREATE INDEX customer_name_i ON customer (name);

-- Question-and-answer notes of a member; filename is a file that belongs to the note.
CREATE TABLE qa (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    mem_code TEXT NOT NULL DEFAULT '',
    question TEXT NOT NULL DEFAULT '',
    answer TEXT NOT NULL DEFAULT '',
    filename TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX qa_code_i ON qa (mem_code);

-- Vendors (suppliers); purchase documents copy their contact data, currency, payment text and credit days.
CREATE TABLE vendor (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    file_date TEXT NOT NULL DEFAULT '',
    category TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    tel TEXT NOT NULL DEFAULT '',
    tel2 TEXT NOT NULL DEFAULT '',
    mobile TEXT NOT NULL DEFAULT '',
    fax TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    http TEXT NOT NULL DEFAULT '',
    contact TEXT NOT NULL DEFAULT '',
    pay_days INTEGER NOT NULL DEFAULT 0,
    payment TEXT NOT NULL DEFAULT '',
    credit_amt INTEGER NOT NULL DEFAULT 0,
    bank_ac TEXT NOT NULL DEFAULT '',
    currency TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX vendor_code_i ON vendor (code);
CREATE INDEX vendor_name_i ON vendor (name);
CREATE INDEX vendor_category_i ON vendor (category);

-- Projects: works done for a member, whose code and name are copied when the member is chosen.
CREATE TABLE project (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    cust_code TEXT NOT NULL DEFAULT '',
    cust_name TEXT NOT NULL DEFAULT '',
    start_date TEXT NOT NULL DEFAULT '',
    cmp_date TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX project_code_i ON project (code);
CREATE INDEX project_name_i ON project (name);
CREATE INDEX project_customer_i ON project (cust_name);

-- Sales
-- Sales headers: type 'I' memos and take-away bills, type 'O' customer orders; refno is unique over the table.
CREATE TABLE ar_invoice (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    type TEXT NOT NULL DEFAULT '',
    type_name TEXT NOT NULL DEFAULT '',
    inv_date TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    shop TEXT NOT NULL DEFAULT '',
    cust_code TEXT NOT NULL DEFAULT '',
    cust_name TEXT NOT NULL DEFAULT '',
    sales_code TEXT NOT NULL DEFAULT '',
    currency TEXT NOT NULL DEFAULT '',
    rate INTEGER NOT NULL DEFAULT 1000000,
    total_amt INTEGER NOT NULL DEFAULT 0,
    disc_rate INTEGER NOT NULL DEFAULT 0,
    disc_amt INTEGER NOT NULL DEFAULT 0,
    deposit_amt INTEGER NOT NULL DEFAULT 0,
    inv_amt INTEGER NOT NULL DEFAULT 0,
    rate_amt INTEGER NOT NULL DEFAULT 0,
    paytype1 TEXT NOT NULL DEFAULT '',
    paytype2 TEXT NOT NULL DEFAULT '',
    paid1_amt INTEGER NOT NULL DEFAULT 0,
    paid2_amt INTEGER NOT NULL DEFAULT 0,
    change_amt INTEGER NOT NULL DEFAULT 0,
    deposit_paid INTEGER NOT NULL DEFAULT 0,
    order_no TEXT NOT NULL DEFAULT '',
    inv_no TEXT NOT NULL DEFAULT '',
    f_rtn INTEGER NOT NULL DEFAULT 0,
    f_cancel INTEGER NOT NULL DEFAULT 0,
    f_cmp INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '',
    total_cost INTEGER NOT NULL DEFAULT 0,
    marks_pay INTEGER NOT NULL DEFAULT 0,
    out_amt INTEGER NOT NULL DEFAULT 0,
    rate_out INTEGER NOT NULL DEFAULT 0,
    act_code TEXT NOT NULL DEFAULT '',
    amount INTEGER NOT NULL DEFAULT 0,
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX ar_invoice_refno_i ON ar_invoice (refno);
CREATE UNIQUE INDEX ar_invoice_refno_u ON ar_invoice (refno) WHERE refno <> '';
CREATE INDEX ar_invoice_unicode ON ar_invoice (unicode);
CREATE INDEX ar_invoice_date_i ON ar_invoice (inv_date);
CREATE INDEX ar_invoice_c_name_i ON ar_invoice (cust_name);
CREATE INDEX ar_invoice_cust_i ON ar_invoice (cust_code, inv_date);
CREATE INDEX ar_invoice_sales_i ON ar_invoice (sales_code);
CREATE INDEX ar_invoice_order_no_i ON ar_invoice (order_no, type, f_cancel);
CREATE INDEX ar_invoice_open_orders ON ar_invoice (type, f_cmp, f_cancel, refno);

-- Sales lines; unicode and refno are those of the header.
CREATE TABLE ar_invtran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    refno TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    prod_name TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    unit TEXT NOT NULL DEFAULT '',
    unit_price INTEGER NOT NULL DEFAULT 0,
    unit_qty INTEGER NOT NULL DEFAULT 0,
    discount INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '',
    order_no TEXT NOT NULL DEFAULT '',
    shipped INTEGER NOT NULL DEFAULT 0,
    back_order INTEGER NOT NULL DEFAULT 0,
    disc_price INTEGER NOT NULL DEFAULT 0,
    cust_code TEXT NOT NULL DEFAULT '',
    cust_name TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX ar_invtran_unicode ON ar_invtran (unicode);
CREATE INDEX ar_invtran_refno ON ar_invtran (refno);
CREATE INDEX ar_invtran_order_no ON ar_invtran (order_no);

-- A member's purchases: one row per line of a sales document that was not cancelled; recno is the line's.
CREATE VIEW ar_invoice_view1 AS
SELECT l.recno AS recno, h.refno AS refno, h.inv_date AS inv_date, h.cust_code AS cust_code,
       l.prod_name AS prod_name, l.qty AS qty, l.amt AS amt
FROM ar_invoice h
JOIN ar_invtran l ON l.unicode = h.unicode
WHERE h.type = 'I' AND h.f_cancel = 0;

-- Held bills of the front counter: the layout of the sales tables, refno always 'NEW'.
CREATE TABLE arh_invoice (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    type TEXT NOT NULL DEFAULT '',
    type_name TEXT NOT NULL DEFAULT '',
    inv_date TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    shop TEXT NOT NULL DEFAULT '',
    cust_code TEXT NOT NULL DEFAULT '',
    cust_name TEXT NOT NULL DEFAULT '',
    sales_code TEXT NOT NULL DEFAULT '',
    currency TEXT NOT NULL DEFAULT '',
    rate INTEGER NOT NULL DEFAULT 1000000,
    total_amt INTEGER NOT NULL DEFAULT 0,
    disc_rate INTEGER NOT NULL DEFAULT 0,
    disc_amt INTEGER NOT NULL DEFAULT 0,
    deposit_amt INTEGER NOT NULL DEFAULT 0,
    inv_amt INTEGER NOT NULL DEFAULT 0,
    rate_amt INTEGER NOT NULL DEFAULT 0,
    paytype1 TEXT NOT NULL DEFAULT '',
    paytype2 TEXT NOT NULL DEFAULT '',
    paid1_amt INTEGER NOT NULL DEFAULT 0,
    paid2_amt INTEGER NOT NULL DEFAULT 0,
    change_amt INTEGER NOT NULL DEFAULT 0,
    deposit_paid INTEGER NOT NULL DEFAULT 0,
    order_no TEXT NOT NULL DEFAULT '',
    inv_no TEXT NOT NULL DEFAULT '',
    f_rtn INTEGER NOT NULL DEFAULT 0,
    f_cancel INTEGER NOT NULL DEFAULT 0,
    f_cmp INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '',
    total_cost INTEGER NOT NULL DEFAULT 0,
    marks_pay INTEGER NOT NULL DEFAULT 0,
    out_amt INTEGER NOT NULL DEFAULT 0,
    rate_out INTEGER NOT NULL DEFAULT 0,
    act_code TEXT NOT NULL DEFAULT '',
    amount INTEGER NOT NULL DEFAULT 0,
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX arh_invoice_refno_i ON arh_invoice (refno);
CREATE INDEX arh_invoice_unicode ON arh_invoice (unicode);

CREATE TABLE arh_invtran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    refno TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    prod_name TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    unit TEXT NOT NULL DEFAULT '',
    unit_price INTEGER NOT NULL DEFAULT 0,
    unit_qty INTEGER NOT NULL DEFAULT 0,
    discount INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '',
    order_no TEXT NOT NULL DEFAULT '',
    shipped INTEGER NOT NULL DEFAULT 0,
    back_order INTEGER NOT NULL DEFAULT 0,
    disc_price INTEGER NOT NULL DEFAULT 0,
    cust_code TEXT NOT NULL DEFAULT '',
    cust_name TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX arh_invtran_unicode ON arh_invtran (unicode);

-- Front-counter menu and presets
-- Menu groups: the touch menu shows them by ascending orderno.
CREATE TABLE foodmenu (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    orderno INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX foodmenu_orderno ON foodmenu (orderno);
CREATE INDEX foodmenu_unicode ON foodmenu (unicode);
CREATE INDEX foodmenu_name_i ON foodmenu (name);
CREATE INDEX foodmenu_code_i ON foodmenu (code);

-- Menu items: unicode is the group's key, punicode the item's own; a group's items are in recno order.
CREATE TABLE fsubmnu (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    punicode TEXT NOT NULL DEFAULT '',
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX fsubmnu_unicode ON fsubmnu (unicode);
CREATE INDEX fsubmnu_code ON fsubmnu (code);

-- Quantity presets: a touch adds qty to the current line.
CREATE TABLE setqty (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    orderno INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX setqty_orderno_i ON setqty (orderno);

-- Line-discount presets, discount in percent.
CREATE TABLE pdiscrset (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT '',
    discount INTEGER NOT NULL DEFAULT 0,
    orderno INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX pdiscrset_orderno_i ON pdiscrset (orderno);

-- Remark presets.
CREATE TABLE setremark (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT '',
    orderno INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX setremark_orderno_i ON setremark (orderno);

-- Purchasing and payables
-- Purchase orders; refno is unique among the orders. Saving an order posts nothing.
CREATE TABLE ap_po (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    vend_code TEXT NOT NULL DEFAULT '',
    vend_name TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    tel TEXT NOT NULL DEFAULT '',
    fax TEXT NOT NULL DEFAULT '',
    contact TEXT NOT NULL DEFAULT '',
    payment TEXT NOT NULL DEFAULT '',
    currency TEXT NOT NULL DEFAULT '',
    rate INTEGER NOT NULL DEFAULT 1000000,
    rate_amt INTEGER NOT NULL DEFAULT 0,
    inv_amt INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE UNIQUE INDEX ap_po_refno_i ON ap_po (refno);
CREATE INDEX ap_po_unicode ON ap_po (unicode);
CREATE INDEX ap_po_c_name_i ON ap_po (vend_name);
CREATE INDEX ap_po_vend_i ON ap_po (vend_code, refno);
CREATE INDEX ap_po_date_i ON ap_po (date);

-- Purchase-order lines; shipped and back_order are what the last receipt recount of the bills set.
CREATE TABLE ap_potran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    refno TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    prod_name TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    unit TEXT NOT NULL DEFAULT '',
    unit_price INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0,
    shipped INTEGER NOT NULL DEFAULT 0,
    back_order INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX ap_potran_unicode ON ap_potran (unicode);
CREATE INDEX ap_potran_refno_prod ON ap_potran (refno, prod_code);

-- Supplier bills (type '1') and purchase returns (type '2', negative totals). refno is unique within a type.
-- out_amt and rate_out are the open amounts (base and document currency): the totals less what pay_history
-- settled; ly_out_amt and ly_rate_out are the open amounts as saved, from which a re-post starts for
-- documents of an earlier fiscal year.
CREATE TABLE ap_invoice (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    type TEXT NOT NULL DEFAULT '1',
    inv_date TEXT NOT NULL DEFAULT '',
    due_date TEXT NOT NULL DEFAULT '',
    vend_code TEXT NOT NULL DEFAULT '',
    vend_name TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    tel TEXT NOT NULL DEFAULT '',
    fax TEXT NOT NULL DEFAULT '',
    contact TEXT NOT NULL DEFAULT '',
    payment TEXT NOT NULL DEFAULT '',
    bill_no TEXT NOT NULL DEFAULT '',
    po_no TEXT NOT NULL DEFAULT '',
    currency TEXT NOT NULL DEFAULT '',
    rate INTEGER NOT NULL DEFAULT 1000000,
    rate_amt INTEGER NOT NULL DEFAULT 0,
    inv_amt INTEGER NOT NULL DEFAULT 0,
    out_amt INTEGER NOT NULL DEFAULT 0,
    rate_out INTEGER NOT NULL DEFAULT 0,
    ly_out_amt INTEGER NOT NULL DEFAULT 0,
    ly_rate_out INTEGER NOT NULL DEFAULT 0,
    shop TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    dr_code TEXT NOT NULL DEFAULT '',
    cr_code TEXT NOT NULL DEFAULT '',
    prj_code TEXT NOT NULL DEFAULT '',
    dept_code TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE UNIQUE INDEX ap_invoice_refno_i ON ap_invoice (refno, type);
CREATE INDEX ap_invoice_unicode ON ap_invoice (unicode);
-- The bill and return lists are kept apart by type and ordered by number or by supplier name.
CREATE INDEX ap_invoice_type_refno ON ap_invoice (type, refno);
CREATE INDEX ap_invoice_type_c_name ON ap_invoice (type, vend_name);
CREATE INDEX ap_invoice_c_code_i ON ap_invoice (vend_code, refno);
CREATE INDEX ap_invoice_date_i ON ap_invoice (inv_date);
CREATE INDEX ap_invoice_due_i ON ap_invoice (due_date);
CREATE INDEX ap_invoice_open_i ON ap_invoice (vend_code, due_date, inv_date, out_amt) WHERE out_amt <> 0;

-- Lines of bills and returns; po_no names the purchase order a bill line delivers (empty on returns).
CREATE TABLE ap_invtran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    refno TEXT NOT NULL DEFAULT '',
    po_no TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    prod_name TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    unit TEXT NOT NULL DEFAULT '',
    unit_price INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX ap_invtran_unicode ON ap_invtran (unicode);
CREATE INDEX ap_invtran_po_no_i ON ap_invtran (po_no, prod_code);
CREATE INDEX ap_invtran_prod_i ON ap_invtran (prod_code);

-- Supplier payments; refno is unique among the payments; amount is the sum of the lines' amt.
CREATE TABLE ap_pay (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    vend_code TEXT NOT NULL DEFAULT '',
    vend_name TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    amount INTEGER NOT NULL DEFAULT 0,
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE UNIQUE INDEX ap_pay_refno_i ON ap_pay (refno);
CREATE INDEX ap_pay_unicode ON ap_pay (unicode);
CREATE INDEX ap_pay_date_i ON ap_pay (date);
CREATE INDEX ap_pay_c_name_i ON ap_pay (vend_name);
CREATE INDEX ap_pay_remark_i ON ap_pay (remark);
CREATE INDEX ap_pay_vend_i ON ap_pay (vend_code, date);

-- Payment lines: r_amt is paid in the document's currency, amt = r_amt x rate in the base currency.
CREATE TABLE ap_paytran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    refno TEXT NOT NULL DEFAULT '',
    inv_no TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    bill_no TEXT NOT NULL DEFAULT '',
    out_amt INTEGER NOT NULL DEFAULT 0,
    r_amt INTEGER NOT NULL DEFAULT 0,
    currency TEXT NOT NULL DEFAULT '',
    rate INTEGER NOT NULL DEFAULT 1000000,
    amt INTEGER NOT NULL DEFAULT 0,
    co_code TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX ap_paytran_unicode ON ap_paytran (unicode);
CREATE INDEX ap_paytran_inv_no_i ON ap_paytran (inv_no);

-- Settlements: one row per payment line applied to a document; refno is the payment's key. Taking a
-- payment back works from these rows alone.
CREATE TABLE pay_history (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    co_code TEXT NOT NULL DEFAULT '',
    inv_no TEXT NOT NULL DEFAULT '',
    amount INTEGER NOT NULL DEFAULT 0,
    r_amount INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX pay_history_refno_i ON pay_history (refno);
CREATE INDEX pay_history_inv_no_i ON pay_history (inv_no);

-- Stock adjustments and transfers, also the counter's break-down of a pack ("拆貨"); refno is unique.
CREATE TABLE stock_adj (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE UNIQUE INDEX stock_adj_refno_i ON stock_adj (refno);
CREATE INDEX stock_adj_unicode ON stock_adj (unicode);
CREATE INDEX stock_adj_desc_i ON stock_adj ("desc");
CREATE INDEX stock_adj_date_i ON stock_adj (date);

-- Adjustment lines: stock_in alone adds stock, stock_out alone takes it away, both move it between shops;
-- qty is positive; qty_org is the stock on hand shown when the goods were chosen.
CREATE TABLE stock_adjtran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    stock_out TEXT NOT NULL DEFAULT '',
    stock_in TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    prod_name TEXT NOT NULL DEFAULT '',
    unit TEXT NOT NULL DEFAULT '',
    size TEXT NOT NULL DEFAULT '',
    color TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    qty_org INTEGER NOT NULL DEFAULT 0,
    remark TEXT NOT NULL DEFAULT '',
    unit_price INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX stock_adjtran_unicode ON stock_adjtran (unicode);
CREATE INDEX stock_adjtran_prod_i ON stock_adjtran (prod_code);

-- Staff and labels
-- Staff members; a fingerprint template file in DATA1 is named by the trimmed code, "_", the trimmed name, ".tml".
CREATE TABLE sales (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    pos TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX sales_code_i ON sales (code);
CREATE INDEX sales_name_i ON sales (name);

-- The label work table: one row per label position in print order; a blank row skips a position.
CREATE TABLE lb_file (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    barcode TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    price INTEGER NOT NULL DEFAULT 0
) STRICT;

-- The enquiries and the payables report. An amount shown with its currency ("USD20.00") is written here in
-- two decimals without grouping; amounts are stored rounded to the cent.

-- A goods' stock movements, the quantity signed by its direction: in for "I", out for "O".
CREATE VIEW goods_moves_view AS
SELECT recno, prod_code, all_refno, date, shop, "desc", CASE inoutflag WHEN 'O' THEN -qty ELSE qty END AS qty
FROM g_history;
-- The opening stock before a day and the movement report read a goods' movements by date.
CREATE INDEX g_history_prod_date_i ON g_history (prod_code, date);

-- The lines of supplier bills with their bill's number, date and supplier.
CREATE VIEW AP_INVOICE_view AS
SELECT l.recno AS recno, h.refno AS refno, h.inv_date AS inv_date, h.vend_code AS vend_code,
       l.prod_name AS prod_name, l.unit_price AS unit_price, l.qty AS qty, l.amt AS amt
FROM ap_invoice h
JOIN ap_invtran l ON l.unicode = h.unicode
WHERE h.type = '1';

-- Supplier documents as the payables enquiry lists them, the total written with its currency.
CREATE VIEW ap_enquiry_view AS
SELECT recno, refno, type, inv_date, due_date, vend_code, vend_name, currency, rate_amt, inv_amt, out_amt,
       trim(currency) || CASE WHEN rate_amt < 0 THEN '-' ELSE '' END || CAST(abs(rate_amt) / 1000000 AS TEXT) || '.'
           || CASE WHEN abs(rate_amt) / 10000 % 100 < 10 THEN '0' ELSE '' END
           || CAST(abs(rate_amt) / 10000 % 100 AS TEXT) AS amount_text
FROM ap_invoice;

-- Payment lines as the payables enquiry lists them, the amount paid written with its currency.
CREATE VIEW ap_enquiry_pay_view AS
SELECT recno, refno, inv_no, co_code, date, "desc", currency, r_amt, amt,
       trim(currency) || CASE WHEN r_amt < 0 THEN '-' ELSE '' END || CAST(abs(r_amt) / 1000000 AS TEXT) || '.'
           || CASE WHEN abs(r_amt) / 10000 % 100 < 10 THEN '0' ELSE '' END
           || CAST(abs(r_amt) / 10000 % 100 AS TEXT) AS paid_text
FROM ap_paytran;

-- The payables report's rows: each supplier document, once with each payment line that settles it (alone
-- when none does), so that one document takes one or more consecutive rows.
CREATE VIEW apctrl_view AS
SELECT h.vend_code AS code, h.vend_name AS name, h.refno AS refno_a, h.type AS type, h.inv_date AS inv_date,
       h.due_date AS due_date, h.currency AS currency, h.rate_amt AS rate_amt, h.inv_amt AS inv_amt,
       h.out_amt AS out_amt, h.rate_out AS rate_out, h.recno AS doc_recno,
       coalesce(p.refno, '') AS pay_no, coalesce(p.date, '') AS pay_date, coalesce(p.amt, 0) AS pay_amt,
       coalesce(p.recno, 0) AS pay_recno
FROM ap_invoice h
LEFT JOIN ap_paytran p ON p.inv_no = h.refno AND p.co_code = h.vend_code;

-- Ledger
-- The chart of accounts. ac_uplevel names the account above (empty for a top account); ac_type is 1 for a
-- header account; acgroup_code is the statement group (B01 to B06 and B99, the profit account, on the balance
-- sheet; P01 to P05 in the profit and loss); dc '1' marks a debit-natured account. dperiodN and cperiodN are
-- the debit and credit totals of fiscal period N; a posting adds to its account and every account above it,
-- so a header account's totals are the sums over its subtree.
CREATE TABLE ac_cht (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    ac_uplevel TEXT NOT NULL DEFAULT '',
    ac_level INTEGER NOT NULL DEFAULT 0,
    ac_type INTEGER NOT NULL DEFAULT 0,
    acgroup_code TEXT NOT NULL DEFAULT '',
    dc TEXT NOT NULL DEFAULT '1',
    opening INTEGER NOT NULL DEFAULT 0,
    adjustment INTEGER NOT NULL DEFAULT 0,
    dperiod1 INTEGER NOT NULL DEFAULT 0,
    dperiod2 INTEGER NOT NULL DEFAULT 0,
    dperiod3 INTEGER NOT NULL DEFAULT 0,
    dperiod4 INTEGER NOT NULL DEFAULT 0,
    dperiod5 INTEGER NOT NULL DEFAULT 0,
    dperiod6 INTEGER NOT NULL DEFAULT 0,
    dperiod7 INTEGER NOT NULL DEFAULT 0,
    dperiod8 INTEGER NOT NULL DEFAULT 0,
    dperiod9 INTEGER NOT NULL DEFAULT 0,
    dperiod10 INTEGER NOT NULL DEFAULT 0,
    dperiod11 INTEGER NOT NULL DEFAULT 0,
    dperiod12 INTEGER NOT NULL DEFAULT 0,
    dperiod13 INTEGER NOT NULL DEFAULT 0,
    dperiod14 INTEGER NOT NULL DEFAULT 0,
    dperiod15 INTEGER NOT NULL DEFAULT 0,
    dperiod16 INTEGER NOT NULL DEFAULT 0,
    dperiod17 INTEGER NOT NULL DEFAULT 0,
    dperiod18 INTEGER NOT NULL DEFAULT 0,
    dperiod19 INTEGER NOT NULL DEFAULT 0,
    dperiod20 INTEGER NOT NULL DEFAULT 0,
    dperiod21 INTEGER NOT NULL DEFAULT 0,
    dperiod22 INTEGER NOT NULL DEFAULT 0,
    dperiod23 INTEGER NOT NULL DEFAULT 0,
    dperiod24 INTEGER NOT NULL DEFAULT 0,
    cperiod1 INTEGER NOT NULL DEFAULT 0,
    cperiod2 INTEGER NOT NULL DEFAULT 0,
    cperiod3 INTEGER NOT NULL DEFAULT 0,
    cperiod4 INTEGER NOT NULL DEFAULT 0,
    cperiod5 INTEGER NOT NULL DEFAULT 0,
    cperiod6 INTEGER NOT NULL DEFAULT 0,
    cperiod7 INTEGER NOT NULL DEFAULT 0,
    cperiod8 INTEGER NOT NULL DEFAULT 0,
    cperiod9 INTEGER NOT NULL DEFAULT 0,
    cperiod10 INTEGER NOT NULL DEFAULT 0,
    cperiod11 INTEGER NOT NULL DEFAULT 0,
    cperiod12 INTEGER NOT NULL DEFAULT 0,
    cperiod13 INTEGER NOT NULL DEFAULT 0,
    cperiod14 INTEGER NOT NULL DEFAULT 0,
    cperiod15 INTEGER NOT NULL DEFAULT 0,
    cperiod16 INTEGER NOT NULL DEFAULT 0,
    cperiod17 INTEGER NOT NULL DEFAULT 0,
    cperiod18 INTEGER NOT NULL DEFAULT 0,
    cperiod19 INTEGER NOT NULL DEFAULT 0,
    cperiod20 INTEGER NOT NULL DEFAULT 0,
    cperiod21 INTEGER NOT NULL DEFAULT 0,
    cperiod22 INTEGER NOT NULL DEFAULT 0,
    cperiod23 INTEGER NOT NULL DEFAULT 0,
    cperiod24 INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE UNIQUE INDEX ac_cht_code_i ON ac_cht (code);
CREATE INDEX ac_cht_uplevel ON ac_cht (ac_uplevel);

-- Ledger lines; unicode is the key of the document that posted them.
CREATE TABLE ac_detail (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    ref_no TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    dr INTEGER NOT NULL DEFAULT 0,
    cr INTEGER NOT NULL DEFAULT 0,
    prj_code TEXT NOT NULL DEFAULT '',
    dept TEXT NOT NULL DEFAULT '',
    currency TEXT NOT NULL DEFAULT '',
    rate INTEGER NOT NULL DEFAULT 1000000,
    rate_amt INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX ac_detail_code_i ON ac_detail (code, date);
CREATE INDEX ac_detail_unicode ON ac_detail (unicode);
CREATE INDEX ac_detail_date ON ac_detail (date);

-- The posting log: one row for the account and one for each account above it of every posting; code is the
-- document's key, by which a posting is taken back.
CREATE TABLE history (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    ac_code TEXT NOT NULL DEFAULT '',
    dr INTEGER NOT NULL DEFAULT 0,
    cr INTEGER NOT NULL DEFAULT 0,
    date TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX history_code_i ON history (code);

-- The fiscal periods the ledger reports choose from, in period order.
CREATE TABLE period (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    period_code INTEGER NOT NULL DEFAULT 0,
    date_from TEXT NOT NULL DEFAULT '',
    date_to TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT ''
) STRICT;

-- Statement groups of the chart of accounts.
CREATE TABLE ac_group (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX ac_group_code_i ON ac_group (code);

-- Journal vouchers and their lines.
CREATE TABLE journal (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    c_man TEXT NOT NULL DEFAULT '',
    c_time TEXT NOT NULL DEFAULT '',
    e_man TEXT NOT NULL DEFAULT '',
    e_time TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX journal_refno_i ON journal (refno);
CREATE TABLE jourtran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    ac_code TEXT NOT NULL DEFAULT '',
    "desc" TEXT NOT NULL DEFAULT '',
    dr INTEGER NOT NULL DEFAULT 0,
    cr INTEGER NOT NULL DEFAULT 0,
    prj_code TEXT NOT NULL DEFAULT '',
    dept TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX jourtran_unicode ON jourtran (unicode);

-- Customer receipts and their lines.
CREATE TABLE ar_pay (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    refno TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    cust_code TEXT NOT NULL DEFAULT '',
    cust_name TEXT NOT NULL DEFAULT '',
    amount INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX ar_pay_refno_i ON ar_pay (refno);
CREATE TABLE ar_paytran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    inv_no TEXT NOT NULL DEFAULT '',
    amt INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX ar_paytran_unicode ON ar_paytran (unicode);

-- Staff attendance.
CREATE TABLE attendance (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    time_in TEXT NOT NULL DEFAULT '',
    time_out TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX attendance_code_i ON attendance (code, time_in);

-- Bonus schemes, their free goods and their lines.
CREATE TABLE bonus (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL DEFAULT '',
    unicode TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    date_from TEXT NOT NULL DEFAULT '',
    date_to TEXT NOT NULL DEFAULT ''
) STRICT;
CREATE INDEX bonus_code_i ON bonus (code);
CREATE TABLE bonusfree (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX bonusfree_unicode ON bonusfree (unicode);
CREATE TABLE bonustran (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    unicode TEXT NOT NULL DEFAULT '',
    prod_code TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX bonustran_unicode ON bonustran (unicode);

-- Sales lines set aside while a report is prepared.
CREATE TABLE sales_temp (
    recno INTEGER PRIMARY KEY AUTOINCREMENT,
    prod_code TEXT NOT NULL DEFAULT '',
    qty INTEGER NOT NULL DEFAULT 0,
    amt INTEGER NOT NULL DEFAULT 0
) STRICT;

-- The ledger lines a ledger listing runs over, with the account's name; and the lines a balance brought
-- forward sums.
CREATE VIEW ac_detail_view AS
    SELECT d.recno, d.code, a.name AS ac_name, a.dc, d.ref_no, d.unicode, d.date, d."desc", d.dr, d.cr, d.prj_code,
           d.dept, d.currency, d.rate, d.rate_amt
    FROM ac_detail d LEFT JOIN ac_cht a ON a.code = d.code;
CREATE VIEW ac_detail_view1 AS
    SELECT recno, code, date, dr, cr FROM ac_detail;

-- The sales documents as the document transfer file holds them: the header's columns repeated on each of its
-- lines, a header without lines once with empty line columns, the rows of one document together.
CREATE VIEW export_view AS
    SELECT h.refno, h.unicode, h.date, h.act_code, h.amount, h.c_man, h.c_time, h.e_man, h.e_time,
           l.cust_code, l.cust_name, l.amt, h.recno AS h_recno, l.recno AS l_recno
    FROM ar_invoice h LEFT JOIN ar_invtran l ON l.unicode = h.unicode;
