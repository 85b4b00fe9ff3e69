-- The database of a data folder. Every table: recno, its physical order, and columns that all have a default.
-- Amounts, prices, quantities and rates are INTEGER millionths (Decimal); logicals 0 or 1; dates 'YYYY-MM-DD' or ''.
--
-- History (PRAGMA user_version):
--   1  shops, users and rights, texts, log, skins, code tables and basic lists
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
