-- Demo database of the cash-desk report program: every table and view the program reads or
-- writes, in the embedded back end's form. Run through the program's database layer, which gives
-- every text column the collation that ignores case and trailing blanks and a size check.
-- Codes of units, cash desks and report configurations are in the suite's fixed-width form:
-- numeric codes right-aligned in four characters ('   1').

CREATE TABLE TA_UNIDADNEGOCIO (
    CODIGO char(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50),
    RAZON_SOCIAL varchar(100),
    CUIT varchar(13),
    PDV varchar(5)
);

CREATE TABLE TA_CAJAS (
    IDCAJAS char(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50),
    UNIDADNEGOCIO char(4),
    CONFIDENCIAL smallint NOT NULL DEFAULT 0
);

CREATE TABLE TA_USUARIOS (
    NOMBRE varchar(30) NOT NULL PRIMARY KEY,
    PASSWORD varchar(200),
    ADMINISTRADOR smallint NOT NULL DEFAULT 0,
    SISTEMA varchar(20),
    VERPROFORMA smallint NOT NULL DEFAULT 0,
    ADMINCENTRAL bit NOT NULL DEFAULT 0,
    UNEGOCIO char(4),
    IDCAJA char(4),
    CLASEPUSA varchar(20)
);

CREATE TABLE TA_MENU (
    CLAVE varchar(20) NOT NULL PRIMARY KEY,
    NOMBRE varchar(100),
    PROCESO varchar(100)
);

CREATE TABLE TA_TAREAS (
    USUARIO varchar(30) NOT NULL,
    TAREA varchar(20) NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);

CREATE TABLE TA_CONFIGURACION (
    GRUPO varchar(30) NOT NULL,
    CLAVE varchar(60) NOT NULL,
    VALOR text,
    VALORAUX text,
    POLITICANEGOCIO bit NOT NULL DEFAULT 0,
    PRIMARY KEY (GRUPO, CLAVE)
);

CREATE TABLE TA_CONFIG_FORM (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FORMULARIO varchar(100) NOT NULL,
    USUARIO varchar(50),
    TIPOOBJETO varchar(50),
    NOMBRE varchar(50),
    PROPIEDAD varchar(50),
    DATAFIELD varchar(50),
    VALOR text
);
CREATE INDEX IX_TA_CONFIG_FORM ON TA_CONFIG_FORM (FORMULARIO, USUARIO);

CREATE TABLE TA_CONFIG_RPTS (
    CODIGO char(4) NOT NULL,
    PROYECTO varchar(20) NOT NULL,
    NOMBRE varchar(100),
    CONFIGURACION text,
    PRIMARY KEY (CODIGO, PROYECTO)
);

CREATE TABLE TA_REPORTES (
    NOMBRE varchar(150) NOT NULL PRIMARY KEY,
    ARCHIVO varchar(255),
    ARCHIVO2 varchar(255),
    ARCHIVO3 varchar(255),
    ARCHIVO4 varchar(255)
);

CREATE TABLE TA_CPTE (
    CODIGO varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

CREATE TABLE TA_DEPOSITO (
    CODIGO char(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50),
    CONFIDENCIAL smallint NOT NULL DEFAULT 0
);

CREATE TABLE TA_FAMILIAS (
    IDFAMILIA varchar(10) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50),
    CONFIDENCIAL smallint NOT NULL DEFAULT 0
);

CREATE TABLE MA_CUENTAS (
    CODIGO varchar(15) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60),
    MEDIODEPAGO varchar(4),
    CODIGOOPCIONAL varchar(15),
    CONFIDENCIAL smallint NOT NULL DEFAULT 0
);

CREATE TABLE MA_ARTICULOS (
    IDARTICULO varchar(15) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60),
    PRECIO money
);

CREATE TABLE AC_CUENTASDIARIO (
    CUENTA varchar(15) NOT NULL,
    DIARIO varchar(4) NOT NULL,
    CONFIDENCIAL smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (CUENTA, DIARIO)
);

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    CUENTA varchar(15) NOT NULL,
    DIARIO varchar(4) NOT NULL,
    CCOSTO varchar(10) NOT NULL,
    CONFIDENCIAL smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (CUENTA, DIARIO, CCOSTO)
);

-- Cash and accounting entries: one row per line of an entry.
CREATE TABLE MV_ASIENTOS (
    [NUMERO ASIENTO] int NOT NULL,
    RENGLON smallint NOT NULL,
    CUENTA varchar(15) NOT NULL REFERENCES MA_CUENTAS (CODIGO),
    MES_OPERATIVO int,
    FECHA datetime NOT NULL,
    VENCIMIENTO datetime,
    TC varchar(4),
    SUCURSAL char(4),
    NUMERO char(8),
    LETRA char(1),
    [DEBE-HABER] char(1) NOT NULL,
    IMPORTE money NOT NULL DEFAULT 0,
    IDVENDEDOR varchar(4),
    USUARIO_LOGEADO varchar(30),
    MONEDA varchar(4) NOT NULL DEFAULT '1',
    COTIZACION money NOT NULL DEFAULT 1,
    IDBANCO varchar(4),
    CLEARING smallint,
    NROCOMPROBANTEBANCARIO varchar(20),
    CHPROPIO bit,
    TJ_NROSOCIO varchar(20),
    TJ_NROCUPON varchar(20),
    TJ_CUOTAS smallint,
    TJ_AUTORIZO varchar(20),
    TJ_OBSERVACIONES varchar(100),
    DETALLE varchar(100),
    IDCAJAS char(4),
    UNEGOCIO char(4),
    CONFIDENCIAL smallint NOT NULL DEFAULT 0,
    PRIMARY KEY ([NUMERO ASIENTO], RENGLON)
);
CREATE INDEX IX_MV_ASIENTOS_FECHA ON MV_ASIENTOS (FECHA);

-- Sales vouchers and their lines (the sales-detail sheet of the cash report).
CREATE TABLE MV_CPTE (
    IDCOMPROBANTE int NOT NULL PRIMARY KEY,
    TC varchar(4) NOT NULL,
    SUCURSAL char(4),
    NUMERO char(8),
    LETRA char(1),
    FECHA datetime NOT NULL,
    CUENTA varchar(15),
    TOTAL money NOT NULL DEFAULT 0,
    UNEGOCIO char(4),
    IDCAJA char(4)
);

CREATE TABLE MV_CPTEINSUMOS (
    IDCOMPROBANTE int NOT NULL REFERENCES MV_CPTE (IDCOMPROBANTE),
    RENGLON smallint NOT NULL,
    IDARTICULO varchar(15) NOT NULL,
    CANTIDAD float NOT NULL DEFAULT 0,
    PRECIO money NOT NULL DEFAULT 0,
    IMPORTE money NOT NULL DEFAULT 0,
    PRIMARY KEY (IDCOMPROBANTE, RENGLON)
);

-- The program's own work tables.
CREATE TABLE AUX_MAYORES (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    USUARIO varchar(80) NOT NULL,
    IDCAJAS char(4),
    CUENTA varchar(15),
    MONEDA varchar(4),
    COTIZACION money,
    [IMPORTE-DEBE] money,
    [IMPORTE-HABER] money,
    FECHA datetime,
    DETALLE varchar(100),
    TC varchar(4),
    SUCURSAL char(4),
    NUMERO char(8),
    LETRA char(1),
    NROCOMPROBANTEBANCARIO varchar(40),
    SALDO_PERIODO money,
    ORDENDECOMPRA varchar(20),
    TIPO_REG varchar(4),
    CCOSTO varchar(10),
    VENCIMIENTO datetime,
    UNEGOCIO char(4),
    SALDO_ANTERIOR money,
    ADICIONAL1 money
);
CREATE INDEX IX_AUX_MAYORES_USUARIO ON AUX_MAYORES (USUARIO);

-- Voucher print rows, one per printed line and station, and one picture row per voucher.
CREATE TABLE AUX_MV_CPTE (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4),
    USUARIO varchar(80),
    TIPO varchar(4),
    SECCION varchar(255),
    IDCOMPROBANTE varchar(13),
    IDCOMPLEMENTO int,
    COLUMNA1 varchar(255), COLUMNA2 varchar(255), COLUMNA3 varchar(255), COLUMNA4 varchar(255),
    COLUMNA5 varchar(255), COLUMNA6 varchar(255), COLUMNA7 varchar(255), COLUMNA8 varchar(255),
    ENCABEZADO text,
    PIEDEPAGINA text,
    COLUMNA9 varchar(255), COLUMNA10 varchar(255), COLUMNA11 varchar(255), COLUMNA12 varchar(255),
    COLUMNA13 varchar(255), COLUMNA14 varchar(255), COLUMNA15 varchar(255), COLUMNA16 varchar(255),
    COLUMNA17 varchar(255),
    CANTIDAD_ORIGEN decimal(18, 4),
    FORMADEPAGO varchar(250),
    IMPORTEENLETRAS varchar(255)
);
CREATE INDEX IX_AUX_MV_CPTE_USUARIO ON AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE);

CREATE TABLE AUX_MV_CPTEQR (
    USUARIO varchar(80),
    TC varchar(4),
    IDCOMPROBANTE varchar(13),
    MUESTRA_LOGO varchar(2),
    QR_AFIP image,
    IMG_AFIP image,
    LOGO_EMPRESA image
);

CREATE TABLE AUX_ERR (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    PROCESO varchar(255),
    FECHA varchar(20),
    ERROR int,
    DESCRIPCION varchar(250),
    SQL text,
    PC varchar(50),
    USUARIO varchar(30)
);

CREATE TABLE CONTROL_ACCESO (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    MAQUINA varchar(50),
    USUARIO varchar(30),
    FORMULARIO varchar(50),
    TAREA varchar(100),
    INGRESO datetime,
    EGRESO datetime,
    NOMBREUSUARIO varchar(30)
);

CREATE TABLE MV_CPTEACCIONES (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4),
    IDCOMPROBANTE varchar(20),
    IDCOMPLEMENTO int,
    TIPO_ACCION varchar(2),
    FECHAHORA datetime,
    USUARIO varchar(30),
    PC varchar(50),
    SYSTEMUSER varchar(255),
    PROCESO varchar(255),
    PROCESOLOTE varchar(50),
    CUENTA varchar(15)
);

-- Views the program reads (and, where it inserts into a view, the trigger that takes the row).
CREATE VIEW V_TA_UNIDADNEGOCIO AS
    SELECT CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV FROM TA_UNIDADNEGOCIO;

CREATE VIEW V_TA_CAJAS AS
    SELECT IDCAJAS, DESCRIPCION, UNIDADNEGOCIO FROM TA_CAJAS;

CREATE TRIGGER V_TA_CAJAS_INSERT INSTEAD OF INSERT ON V_TA_CAJAS
BEGIN
    INSERT INTO TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES (NEW.IDCAJAS, NEW.DESCRIPCION, NEW.UNIDADNEGOCIO);
END;

CREATE VIEW V_TA_CPTE AS
    SELECT CODIGO, DESCRIPCION FROM TA_CPTE;

CREATE VIEW V_TA_DEPOSITO AS
    SELECT CODIGO, DESCRIPCION, CONFIDENCIAL FROM TA_DEPOSITO;

CREATE VIEW V_TA_FAMILIAS AS
    SELECT IDFAMILIA, DESCRIPCION, CONFIDENCIAL FROM TA_FAMILIAS;

CREATE VIEW V_MA_ARTICULOS AS
    SELECT IDARTICULO, DESCRIPCION, PRECIO FROM MA_ARTICULOS;

CREATE VIEW V_MV_CPTEACCIONES AS
    SELECT ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER, PROCESO,
           PROCESOLOTE, CUENTA
    FROM MV_CPTEACCIONES;

CREATE TRIGGER V_MV_CPTEACCIONES_INSERT INSTEAD OF INSERT ON V_MV_CPTEACCIONES
BEGIN
    INSERT INTO MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER,
                                 PROCESO, PROCESOLOTE, CUENTA)
    VALUES (NEW.TC, NEW.IDCOMPROBANTE, NEW.IDCOMPLEMENTO, NEW.TIPO_ACCION, NEW.FECHAHORA, NEW.USUARIO, NEW.PC,
            NEW.SYSTEMUSER, NEW.PROCESO, NEW.PROCESOLOTE, NEW.CUENTA);
END;

-- The cash report's source: every cash entry on an account that has a payment method, with its
-- debit and credit apart.
CREATE VIEW V_COBRANZASPORUSUARIO AS
    SELECT A.[NUMERO ASIENTO] AS NUMEROASIENTO, A.RENGLON, A.FECHA, A.VENCIMIENTO, A.TC, A.SUCURSAL, A.NUMERO,
           A.LETRA, A.SUCURSAL || A.NUMERO || A.LETRA AS NROCOMPROBANTE,
           A.CUENTA, C.DESCRIPCION AS DESCRIPCIONCUENTA, C.MEDIODEPAGO, A.[DEBE-HABER] AS DEBEHABER,
           A.IMPORTE, CASE WHEN A.[DEBE-HABER] = 'D' THEN A.IMPORTE ELSE 0 END AS DEBE,
           CASE WHEN A.[DEBE-HABER] = 'D' THEN 0 ELSE A.IMPORTE END AS HABER,
           A.MONEDA, A.COTIZACION, A.IDBANCO, A.NROCOMPROBANTEBANCARIO, A.TJ_NROCUPON, A.TJ_CUOTAS, A.DETALLE,
           A.USUARIO_LOGEADO, A.IDVENDEDOR, A.IDCAJAS, K.DESCRIPCION AS DESCRIPCIONCAJA, A.UNEGOCIO,
           U.DESCRIPCION AS DESCRIPCIONUNEGOCIO
    FROM MV_ASIENTOS A
    INNER JOIN MA_CUENTAS C ON A.CUENTA = C.CODIGO
    LEFT JOIN TA_CAJAS K ON A.IDCAJAS = K.IDCAJAS
    LEFT JOIN TA_UNIDADNEGOCIO U ON A.UNEGOCIO = U.CODIGO
    WHERE C.MEDIODEPAGO IS NOT NULL AND C.MEDIODEPAGO <> '';

CREATE VIEW V_MV_CPTE AS
    SELECT V.IDCOMPROBANTE, V.TC, V.SUCURSAL, V.NUMERO, V.LETRA, V.FECHA, V.CUENTA, V.TOTAL, V.UNEGOCIO,
           V.IDCAJA, T.DESCRIPCION AS DESCRIPCIONCPTE
    FROM MV_CPTE V LEFT JOIN TA_CPTE T ON V.TC = T.CODIGO;

CREATE VIEW V_MV_CPTEINSUMOS AS
    SELECT I.IDCOMPROBANTE, I.RENGLON, I.IDARTICULO, A.DESCRIPCION, I.CANTIDAD, I.PRECIO, I.IMPORTE, V.FECHA,
           V.UNEGOCIO, V.IDCAJA
    FROM MV_CPTEINSUMOS I
    INNER JOIN MV_CPTE V ON I.IDCOMPROBANTE = V.IDCOMPROBANTE
    LEFT JOIN MA_ARTICULOS A ON I.IDARTICULO = A.IDARTICULO;

-- Restricted views for users who are not administrators: confidential rows left out.
CREATE VIEW SS_MA_CUENTAS AS
    SELECT * FROM MA_CUENTAS WHERE CONFIDENCIAL = 0;

CREATE VIEW SS_V_TA_DEPOSITO AS
    SELECT * FROM V_TA_DEPOSITO WHERE CONFIDENCIAL = 0;

CREATE VIEW SS_MV_ASIENTOS AS
    SELECT * FROM MV_ASIENTOS WHERE CONFIDENCIAL = 0;

CREATE VIEW SS_V_TA_FAMILIAS AS
    SELECT * FROM V_TA_FAMILIAS WHERE CONFIDENCIAL = 0;

CREATE VIEW SS_V_TA_CAJAS AS
    SELECT IDCAJAS, DESCRIPCION, UNIDADNEGOCIO FROM TA_CAJAS WHERE CONFIDENCIAL = 0;

CREATE VIEW SS_AC_CUENTASDIARIO AS
    SELECT * FROM AC_CUENTASDIARIO WHERE CONFIDENCIAL = 0;

CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS
    SELECT * FROM AC_CUENTASDIARIO_CCOSTO WHERE CONFIDENCIAL = 0;

-- Report mail: the sender name shown for a user, and the classification colours of the mail style sheet.
ALTER TABLE TA_USUARIOS ADD COLUMN EMAIL_NOMBRE varchar(150);

CREATE TABLE TA_CLASIFICACIONES (
    CODIGO char(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50),
    COLOR varchar(20)
);

-- Lookups by table name: customers, suppliers, contacts, salespeople, technicians, maintenance jobs, tasks,
-- states and the full article view (the suite's views; plain tables in the demo).
CREATE TABLE VT_CLIENTES (
    CODIGO varchar(15) NOT NULL PRIMARY KEY,
    RAZON_SOCIAL varchar(100),
    CONTACTO varchar(60),
    TELEFONO varchar(30),
    IDVENDEDOR varchar(4),
    Dada_De_Baja smallint NOT NULL DEFAULT 0
);

CREATE TABLE VT_PROVEEDORES (
    CODIGO varchar(15) NOT NULL PRIMARY KEY,
    RAZON_SOCIAL varchar(100),
    Dada_De_Baja smallint NOT NULL DEFAULT 0
);

CREATE TABLE MA_CONTACTOS (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre_y_Apellido varchar(60),
    Domicilio varchar(60),
    Localidad varchar(40),
    Telefono varchar(30)
);

CREATE TABLE V_TA_VENDEDORES (
    IDVENDEDOR varchar(4) NOT NULL PRIMARY KEY,
    NOMBRE varchar(60)
);

CREATE TABLE V_TA_TECNICOS (
    IDTECNICO varchar(4) NOT NULL PRIMARY KEY,
    NOMBRE varchar(60)
);

CREATE TABLE V_MA_MANTENIMIENTOS (
    CODIGO varchar(15) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60)
);

CREATE TABLE V_TA_Tareas (
    IdTarea varchar(4) NOT NULL PRIMARY KEY,
    Descripcion varchar(60)
);

CREATE TABLE V_TA_STATUS (
    CodigoEstado varchar(4) NOT NULL PRIMARY KEY,
    Descripcion varchar(60),
    Tipo varchar(4)
);

CREATE TABLE VT_MA_ARTICULOS (
    IDARTICULO varchar(15) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60),
    SUSPENDIDO smallint NOT NULL DEFAULT 0,
    PUNTOPEDIDO float NOT NULL DEFAULT 0,
    Stock float NOT NULL DEFAULT 0,
    PRECIO1 money, PRECIO2 money, PRECIO3 money, PRECIO4 money,
    PRECIO5 money, PRECIO6 money, PRECIO7 money, PRECIO8 money
);

-- Voucher payment breakdown, accounting-entry printing and order tickets: receipt applications, the
-- period of an entry.
ALTER TABLE MV_ASIENTOS ADD COLUMN PERIODO int NOT NULL DEFAULT 0;

CREATE TABLE MV_APLICACION (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4) NOT NULL,
    SUCURSAL char(4),
    NUMERO char(8),
    LETRA char(1),
    TC_ORIGEN varchar(4),
    SUCURSAL_ORIGEN char(4),
    NUMERO_ORIGEN char(8),
    LETRA_ORIGEN char(1),
    IMPORTE money
);

-- The tree lookup window's code tables: shelf positions and cost centres, codes nesting by prefix.
CREATE TABLE MA_POSICIONES (
    IDPOSICION varchar(15) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60)
);

CREATE TABLE TA_CCOSTO (
    CODIGO varchar(10) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

-- Report file choice: the units' electronic-invoice flag and forms folder, the system of each voucher type
-- ("Compras" for purchases) and the electronic vouchers with their dates.
ALTER TABLE TA_UNIDADNEGOCIO ADD COLUMN USAEFC bit NOT NULL DEFAULT 0;
ALTER TABLE TA_UNIDADNEGOCIO ADD COLUMN RUTA_REPORTE varchar(255);
DROP VIEW V_TA_UNIDADNEGOCIO;
CREATE VIEW V_TA_UNIDADNEGOCIO AS
    SELECT CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV, USAEFC, RUTA_REPORTE FROM TA_UNIDADNEGOCIO;

ALTER TABLE TA_CPTE ADD COLUMN SISTEMA varchar(20);
DROP VIEW V_TA_CPTE;
CREATE VIEW V_TA_CPTE AS
    SELECT CODIGO, DESCRIPCION, SISTEMA FROM TA_CPTE;

CREATE TABLE MV_CPTE_ELECTRONICOS (
    TC varchar(4) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    FECHA_CPTE datetime NOT NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE)
);

CREATE VIEW V_MV_CPTE_ELECTRONICOS AS
    SELECT TC, IDCOMPROBANTE, FECHA_CPTE FROM MV_CPTE_ELECTRONICOS;

-- Voucher print data: the voucher view with the columns the print-data run reads, electronic vouchers,
-- voucher observations and currencies.
ALTER TABLE MV_CPTE ADD IDCOMPLEMENTO int NOT NULL DEFAULT 0;
ALTER TABLE MV_CPTE ADD MONEDA char(4);
ALTER TABLE MV_CPTE ADD CODCPTEAFIP int;
ALTER TABLE MV_CPTE ADD CONDICIONIVA varchar(4);
ALTER TABLE MV_CPTE ADD DOCUMENTOTIPO varchar(4);
ALTER TABLE MV_CPTE ADD DOCUMENTONUMERO varchar(20);
ALTER TABLE MV_CPTE ADD TC_ORIGEN varchar(4);
ALTER TABLE MV_CPTE ADD IDCOMPROBANTE_ORIGEN varchar(13);
ALTER TABLE MV_CPTE ADD IDCOMPLEMENTO_ORIGEN int;
DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
    SELECT V.IDCOMPROBANTE AS ID, V.SUCURSAL || V.NUMERO || V.LETRA AS IDCOMPROBANTE, V.IDCOMPLEMENTO, V.TC,
           V.SUCURSAL, V.NUMERO, V.LETRA, V.FECHA, V.CUENTA, V.TOTAL, V.TOTAL AS IMPORTE, V.UNEGOCIO, V.IDCAJA,
           T.DESCRIPCION AS DESCRIPCIONCPTE, V.MONEDA, V.CODCPTEAFIP, V.CONDICIONIVA, V.DOCUMENTOTIPO,
           V.DOCUMENTONUMERO, V.TC_ORIGEN, V.IDCOMPROBANTE_ORIGEN, V.IDCOMPLEMENTO_ORIGEN
    FROM MV_CPTE V LEFT JOIN TA_CPTE T ON V.TC = T.CODIGO;

ALTER TABLE MV_CPTE_ELECTRONICOS ADD COLUMN CAE varchar(20);
ALTER TABLE MV_CPTE_ELECTRONICOS ADD COLUMN VTO_CAE datetime;
DROP VIEW V_MV_CPTE_ELECTRONICOS;
CREATE VIEW V_MV_CPTE_ELECTRONICOS AS
    SELECT TC, IDCOMPROBANTE, FECHA_CPTE, CAE, VTO_CAE FROM MV_CPTE_ELECTRONICOS;

CREATE TABLE V_MV_CPTE_OBSERV (
    TC varchar(4) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    IDCOMPLEMENTO int NOT NULL DEFAULT 0,
    TIPO_OBS varchar(2) NOT NULL,
    OBSERVACION text,
    PRIMARY KEY (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS)
);

CREATE TABLE TA_MONEDAS (
    CODIGO char(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(40)
);

-- Code search: price lists, vehicle models, payment methods, stock motives, quotations, voucher types, the
-- suspended mark of articles, telephones and names on vouchers, and users tied to a salesperson.
CREATE TABLE V_MA_PRECIOS (
    IDARTICULO varchar(15) NOT NULL,
    IDLISTA char(4) NOT NULL,
    PRECIO money,
    PRIMARY KEY (IDARTICULO, IDLISTA)
);

CREATE TABLE MA_MODELOS (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    NOMBRE varchar(60),
    MARCA varchar(40)
);

CREATE TABLE VT_MP_PAGOS (
    CODIGO varchar(4) NOT NULL PRIMARY KEY,
    Descripcion varchar(60),
    CodigoOpcional varchar(15)
);

CREATE TABLE V_TA_MOTIVOS (
    CODIGO char(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60)
);

CREATE TABLE V_MV_COTIZAR (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDARTICULO varchar(15),
    COT_OBSERVACIONES varchar(100)
);

CREATE TABLE TA_COMPROBANTES (
    CODIGO varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

ALTER TABLE MA_ARTICULOS ADD COLUMN SUSPENDIDO smallint NOT NULL DEFAULT 0;
DROP VIEW V_MA_ARTICULOS;
CREATE VIEW V_MA_ARTICULOS AS
    SELECT IDARTICULO, DESCRIPCION, PRECIO, SUSPENDIDO FROM MA_ARTICULOS;

ALTER TABLE MV_CPTE ADD COLUMN TELEFONO varchar(30);
ALTER TABLE MV_CPTE ADD COLUMN NOMBRE varchar(100);
DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
    SELECT V.IDCOMPROBANTE AS ID, V.SUCURSAL || V.NUMERO || V.LETRA AS IDCOMPROBANTE, V.IDCOMPLEMENTO, V.TC,
           V.SUCURSAL, V.NUMERO, V.LETRA, V.FECHA, V.CUENTA, V.TOTAL, V.TOTAL AS IMPORTE, V.UNEGOCIO, V.IDCAJA,
           T.DESCRIPCION AS DESCRIPCIONCPTE, V.MONEDA, V.CODCPTEAFIP, V.CONDICIONIVA, V.DOCUMENTOTIPO,
           V.DOCUMENTONUMERO, V.TC_ORIGEN, V.IDCOMPROBANTE_ORIGEN, V.IDCOMPLEMENTO_ORIGEN, V.TELEFONO, V.NOMBRE
    FROM MV_CPTE V LEFT JOIN TA_CPTE T ON V.TC = T.CODIGO;

ALTER TABLE TA_USUARIOS ADD COLUMN IDVENDEDOR varchar(4);

-- List lookups: articles reported missing from stock (F12 in an article lookup).
CREATE TABLE V_MV_FALTANTES (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora datetime NOT NULL,
    IdArticulo varchar(25) NOT NULL,
    Descripcion varchar(60),
    Usuario varchar(50)
);

-- Receipt and payment-order print rows: what an application row names (the voucher it belongs to, the applied
-- document, the voucher it prints with, the account), the journal date and header amount of entries, the
-- accounts' view type, purchase vouchers, the outstanding balance of applied documents, the withholding and
-- discount accounts, and banks.
ALTER TABLE MV_APLICACION ADD COLUMN IDCOMPROBANTE varchar(13);
ALTER TABLE MV_APLICACION ADD COLUMN CUENTA varchar(15);
ALTER TABLE MV_APLICACION ADD COLUMN TCO_ORIGEN varchar(4);
ALTER TABLE MV_APLICACION ADD COLUMN IDCOMPROBANTE_ORIGEN varchar(13);
ALTER TABLE MV_APLICACION ADD COLUMN TC_PRINT varchar(4);
ALTER TABLE MV_APLICACION ADD COLUMN IDCOMPROBANTE_PRINT varchar(13);
CREATE INDEX IX_MV_APLICACION_PRINT ON MV_APLICACION (TC_PRINT, IDCOMPROBANTE_PRINT);

ALTER TABLE MV_ASIENTOS ADD COLUMN FECHASUBDIARIO datetime;
ALTER TABLE MV_ASIENTOS ADD COLUMN CABIMPORTE money;

ALTER TABLE MA_CUENTAS ADD COLUMN TIPOVISTA varchar(4);

CREATE TABLE C_MV_CPTE (
    TC varchar(4) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    FECHA datetime NOT NULL,
    CUENTA varchar(15),
    IMPORTE money NOT NULL DEFAULT 0,
    PRIMARY KEY (TC, IDCOMPROBANTE)
);

CREATE TABLE VE_SALDOAPLICACION (
    TCO_ORIGEN varchar(4) NOT NULL,
    SUCURSAL_ORIGEN char(4) NOT NULL,
    NUMERO_ORIGEN char(8) NOT NULL,
    LETRA_ORIGEN char(1) NOT NULL,
    CUENTA varchar(15) NOT NULL,
    SALDO money,
    PRIMARY KEY (TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, CUENTA)
);

CREATE TABLE TA_CUENTASIVA (
    CB_RETIVA varchar(15),
    CB_RETGAN varchar(15),
    CB_RETIB varchar(15),
    CB_DESCUENTO varchar(15),
    PG_RETIVA varchar(15),
    PG_RETGAN varchar(15),
    PG_RETIB varchar(15),
    PG_DESCUENTO varchar(15),
    CFI_RETPERC varchar(15),
    CFI_RETIGAN varchar(15),
    CFI_RETIBTOS varchar(15)
);

CREATE TABLE V_TA_BANCOS (
    IDBANCO varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60)
);

-- Voucher item lines: the item view with the columns the print rows copy (unit price as IMPORTE, line amount as
-- TOTAL), import dispatches, the supplier's code of articles, an order's items still to deliver, the origin of a
-- delivery note under the names the print run reads, and a closing row long enough for every item's lots.
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN DESCRIPCION varchar(60);
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN ENTREGADOMOSTRADOR float;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN IDUNIDAD varchar(4);
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN IMPORTE_S_IVA money;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN ALICIVA float;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN NRO_LOTE varchar(255);
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN NRO_SERIE varchar(255);
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN PORCDTO float;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN IMPUESTOS money;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN CONTROLADOPOR int;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN CANTIDADUD float;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN IDUNIDADBASE varchar(4);
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN EQUIV_UDBASE float;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN CANTIDAD_ORIGEN float;
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN UD_PR varchar(20);
ALTER TABLE MV_CPTEINSUMOS ADD COLUMN IMPORTE_UD money;
DROP VIEW V_MV_CPTEINSUMOS;
CREATE VIEW V_MV_CPTEINSUMOS AS
    SELECT I.ROWID AS ID, V.TC, V.SUCURSAL || V.NUMERO || V.LETRA AS IDCOMPROBANTE, V.IDCOMPLEMENTO, I.RENGLON,
           I.IDARTICULO, COALESCE(I.DESCRIPCION, A.DESCRIPCION) AS DESCRIPCION, I.ENTREGADOMOSTRADOR, I.IDUNIDAD,
           I.CANTIDAD, I.PRECIO, I.PRECIO AS IMPORTE, I.IMPORTE_S_IVA, I.ALICIVA, I.IMPORTE AS TOTAL, I.NRO_LOTE,
           I.NRO_SERIE, I.PORCDTO, I.IMPUESTOS, I.CONTROLADOPOR, I.CANTIDADUD, I.IDUNIDADBASE, I.EQUIV_UDBASE,
           I.CANTIDAD_ORIGEN, I.UD_PR, I.IMPORTE_UD, V.FECHA, V.UNEGOCIO, V.IDCAJA
    FROM MV_CPTEINSUMOS I
    INNER JOIN MV_CPTE V ON I.IDCOMPROBANTE = V.IDCOMPROBANTE
    LEFT JOIN MA_ARTICULOS A ON I.IDARTICULO = A.IDARTICULO;

CREATE TABLE STK_DESPACHOS (
    NROLOTE varchar(50) NOT NULL PRIMARY KEY,
    CONTROLADOPOR varchar(60),
    DESCRIPCION varchar(60)
);

ALTER TABLE MA_ARTICULOS ADD COLUMN CODIGOARTPROVEEDOR varchar(25);
DROP VIEW V_MA_ARTICULOS;
CREATE VIEW V_MA_ARTICULOS AS
    SELECT IDARTICULO, DESCRIPCION, PRECIO, SUSPENDIDO, CODIGOARTPROVEEDOR FROM MA_ARTICULOS;

-- What an order (NP) still owes: its items less what the delivery notes made from it delivered of each article.
CREATE VIEW VT_V_MV_INSUMOS_NPPENDIENTE AS
    SELECT N.TC, N.IDCOMPROBANTE, N.IDCOMPLEMENTO, N.IDARTICULO,
           N.CANTIDAD - COALESCE((SELECT SUM(E.CANTIDAD)
                                  FROM MV_CPTEINSUMOS E
                                  INNER JOIN MV_CPTE R ON E.IDCOMPROBANTE = R.IDCOMPROBANTE
                                  WHERE R.TC = 'RM' AND R.TC_ORIGEN = 'NP'
                                    AND R.IDCOMPROBANTE_ORIGEN = N.IDCOMPROBANTE
                                    AND E.IDARTICULO = N.IDARTICULO), 0) AS PENDIENTE
    FROM V_MV_CPTEINSUMOS N
    WHERE N.TC = 'NP'
      AND N.CANTIDAD > COALESCE((SELECT SUM(E.CANTIDAD)
                                 FROM MV_CPTEINSUMOS E
                                 INNER JOIN MV_CPTE R ON E.IDCOMPROBANTE = R.IDCOMPROBANTE
                                 WHERE R.TC = 'RM' AND R.TC_ORIGEN = 'NP'
                                   AND R.IDCOMPROBANTE_ORIGEN = N.IDCOMPROBANTE
                                   AND E.IDARTICULO = N.IDARTICULO), 0);

DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
    SELECT V.IDCOMPROBANTE AS ID, V.SUCURSAL || V.NUMERO || V.LETRA AS IDCOMPROBANTE, V.IDCOMPLEMENTO, V.TC,
           V.SUCURSAL, V.NUMERO, V.LETRA, V.FECHA, V.CUENTA, V.TOTAL, V.TOTAL AS IMPORTE, V.UNEGOCIO, V.IDCAJA,
           T.DESCRIPCION AS DESCRIPCIONCPTE, V.MONEDA, V.CODCPTEAFIP, V.CONDICIONIVA, V.DOCUMENTOTIPO,
           V.DOCUMENTONUMERO, V.TC_ORIGEN, V.IDCOMPROBANTE_ORIGEN, V.IDCOMPLEMENTO_ORIGEN, V.TELEFONO, V.NOMBRE,
           V.TC_ORIGEN AS TCORIGEN, V.IDCOMPROBANTE_ORIGEN AS COMPROBANTEORIGEN
    FROM MV_CPTE V LEFT JOIN TA_CPTE T ON V.TC = T.CODIGO;

DROP TABLE AUX_MV_CPTE;
CREATE TABLE AUX_MV_CPTE (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4),
    USUARIO varchar(80),
    TIPO varchar(4),
    SECCION text,
    IDCOMPROBANTE varchar(13),
    IDCOMPLEMENTO int,
    COLUMNA1 varchar(255), COLUMNA2 varchar(255), COLUMNA3 varchar(255), COLUMNA4 varchar(255),
    COLUMNA5 varchar(255), COLUMNA6 varchar(255), COLUMNA7 varchar(255), COLUMNA8 varchar(255),
    ENCABEZADO text,
    PIEDEPAGINA text,
    COLUMNA9 varchar(255), COLUMNA10 varchar(255), COLUMNA11 varchar(255), COLUMNA12 varchar(255),
    COLUMNA13 varchar(255), COLUMNA14 varchar(255), COLUMNA15 varchar(255), COLUMNA16 varchar(255),
    COLUMNA17 varchar(255),
    CANTIDAD_ORIGEN decimal(18, 4),
    FORMADEPAGO varchar(250),
    IMPORTEENLETRAS varchar(255)
);
CREATE INDEX IX_AUX_MV_CPTE_USUARIO ON AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE);

-- Fiscal QR of vouchers: the exchange rates of the day (one column per currency code).
CREATE TABLE TA_COTIZACION (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FECHA_HORA datetime NOT NULL,
    MONEDA2 decimal(18, 6)
);

-- Send window: the users' own mail accounts and the address book of the recipient lookup (a view in the
-- suite; a plain table in the demo).
ALTER TABLE TA_USUARIOS ADD COLUMN EMAIL_SERVER varchar(50);
ALTER TABLE TA_USUARIOS ADD COLUMN EMAIL_USUARIO varchar(150);
ALTER TABLE TA_USUARIOS ADD COLUMN EMAIL_PASSWORD varchar(200);
ALTER TABLE TA_USUARIOS ADD COLUMN EMAIL_SERVEROTRO varchar(150);
ALTER TABLE TA_USUARIOS ADD COLUMN EMAIL_DE varchar(150);

CREATE TABLE VT_E_MAIL (
    CUENTA varchar(15) NOT NULL,
    RAZONSOCIAL varchar(100),
    CONTACTO varchar(60),
    EMAIL varchar(150) NOT NULL,
    PRIMARY KEY (CUENTA, EMAIL)
);

-- Voucher printing: VAT conditions, stock movements and purchase vouchers.
CREATE TABLE TA_CONDIVA (
    Codigo varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

CREATE TABLE V_MV_STOCK (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(5) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    IDCOMPLEMENTO int NOT NULL DEFAULT 0,
    FECHA datetime NOT NULL,
    IDARTICULO varchar(15),
    CANTIDAD float NOT NULL DEFAULT 0,
    DEPOSITO char(4)
);

ALTER TABLE C_MV_CPTE ADD COLUMN IDCOMPLEMENTO int NOT NULL DEFAULT 0;
ALTER TABLE C_MV_CPTE ADD COLUMN TOTAL money NOT NULL DEFAULT 0;

-- Contacts and the send log of the send window: the contacts' post, mobile and address, their links to
-- accounts, the address book as the suite's view of account addresses and contacts, and the send log (a view
-- in the suite) over its table.
ALTER TABLE MA_CONTACTOS RENAME COLUMN ID TO IdContacto;
ALTER TABLE MA_CONTACTOS ADD COLUMN Cargo varchar(60);
ALTER TABLE MA_CONTACTOS ADD COLUMN CELULAR varchar(30);
ALTER TABLE MA_CONTACTOS ADD COLUMN email varchar(150);

CREATE TABLE MA_CONTACTOS_CUENTAS (
    IDCONTACTO int NOT NULL,
    CUENTA varchar(15) NOT NULL,
    PRIMARY KEY (IDCONTACTO, CUENTA)
);

ALTER TABLE VT_E_MAIL RENAME TO MA_CUENTAS_EMAIL;
ALTER TABLE MA_CUENTAS_EMAIL ADD COLUMN CARGO varchar(60);
ALTER TABLE MA_CUENTAS_EMAIL ADD COLUMN TELEFONO varchar(30);

CREATE VIEW VT_E_MAIL AS
    SELECT CUENTA, RAZONSOCIAL, CONTACTO, CARGO, TELEFONO, EMAIL FROM MA_CUENTAS_EMAIL
    UNION ALL
    SELECT COALESCE(L.CUENTA, ''), C.Nombre_y_Apellido, C.Nombre_y_Apellido, C.Cargo, C.CELULAR, C.email
    FROM MA_CONTACTOS C LEFT JOIN MA_CONTACTOS_CUENTAS L ON L.IDCONTACTO = C.IdContacto
    WHERE C.email IS NOT NULL AND C.email <> '';

CREATE TRIGGER VT_E_MAIL_INSERT INSTEAD OF INSERT ON VT_E_MAIL
BEGIN
    INSERT INTO MA_CUENTAS_EMAIL (CUENTA, RAZONSOCIAL, CONTACTO, CARGO, TELEFONO, EMAIL)
    VALUES (NEW.CUENTA, NEW.RAZONSOCIAL, NEW.CONTACTO, NEW.CARGO, NEW.TELEFONO, NEW.EMAIL);
END;

CREATE TABLE MA_EMAILMOV (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    De varchar(150),
    Para varchar(2000),
    Asunto varchar(250),
    mensaje text,
    Adjunto varchar(2000),
    CodigoActivador varchar(255),
    FechaHora datetime,
    Usuario varchar(50),
    TC varchar(5),
    idcomprobante varchar(13),
    status varchar(500),
    Cuenta varchar(15),
    CuentaEmail varchar(150),
    Tipo char(1),
    uidl varchar(255),
    contestadopor varchar(50)
);

CREATE VIEW V_MA_EMAILMOV AS
    SELECT ID, De, Para, Asunto, mensaje, Adjunto, CodigoActivador, FechaHora, Usuario, TC, idcomprobante, status,
           Cuenta, CuentaEmail, Tipo, uidl, contestadopor
    FROM MA_EMAILMOV;

CREATE TRIGGER V_MA_EMAILMOV_INSERT INSTEAD OF INSERT ON V_MA_EMAILMOV
BEGIN
    INSERT INTO MA_EMAILMOV (De, Para, Asunto, mensaje, Adjunto, CodigoActivador, FechaHora, Usuario, TC,
                             idcomprobante, status, Cuenta, CuentaEmail, Tipo, uidl, contestadopor)
    VALUES (NEW.De, NEW.Para, NEW.Asunto, NEW.mensaje, NEW.Adjunto, NEW.CodigoActivador, NEW.FechaHora, NEW.Usuario,
            NEW.TC, NEW.idcomprobante, NEW.status, NEW.Cuenta, NEW.CuentaEmail, NEW.Tipo, NEW.uidl, NEW.contestadopor);
END;

CREATE TRIGGER V_MA_EMAILMOV_UPDATE INSTEAD OF UPDATE ON V_MA_EMAILMOV
BEGIN
    UPDATE MA_EMAILMOV SET De = NEW.De, Para = NEW.Para, Asunto = NEW.Asunto, mensaje = NEW.mensaje,
                           Adjunto = NEW.Adjunto, CodigoActivador = NEW.CodigoActivador, FechaHora = NEW.FechaHora,
                           Usuario = NEW.Usuario, TC = NEW.TC, idcomprobante = NEW.idcomprobante,
                           status = NEW.status, Cuenta = NEW.Cuenta, CuentaEmail = NEW.CuentaEmail, Tipo = NEW.Tipo,
                           uidl = NEW.uidl, contestadopor = NEW.contestadopor
    WHERE ID = OLD.ID;
END;

-- Receipt formulas: the withholdings and discount that a receipt or payment order keeps in its header.
ALTER TABLE MV_CPTE ADD COLUMN RETGAN_IMPORTE money;
ALTER TABLE MV_CPTE ADD COLUMN RETIVA_IMPORTE money;
ALTER TABLE MV_CPTE ADD COLUMN RETIBR_IMPORTE money;
ALTER TABLE MV_CPTE ADD COLUMN RETSUSS_IMPORTE money;
ALTER TABLE MV_CPTE ADD COLUMN IMPDESCUENTO1 money;
DROP VIEW V_MV_CPTE;
CREATE VIEW V_MV_CPTE AS
    SELECT V.IDCOMPROBANTE AS ID, V.SUCURSAL || V.NUMERO || V.LETRA AS IDCOMPROBANTE, V.IDCOMPLEMENTO, V.TC,
           V.SUCURSAL, V.NUMERO, V.LETRA, V.FECHA, V.CUENTA, V.TOTAL, V.TOTAL AS IMPORTE, V.UNEGOCIO, V.IDCAJA,
           T.DESCRIPCION AS DESCRIPCIONCPTE, V.MONEDA, V.CODCPTEAFIP, V.CONDICIONIVA, V.DOCUMENTOTIPO,
           V.DOCUMENTONUMERO, V.TC_ORIGEN, V.IDCOMPROBANTE_ORIGEN, V.IDCOMPLEMENTO_ORIGEN, V.TELEFONO, V.NOMBRE,
           V.TC_ORIGEN AS TCORIGEN, V.IDCOMPROBANTE_ORIGEN AS COMPROBANTEORIGEN, V.RETGAN_IMPORTE, V.RETIVA_IMPORTE,
           V.RETIBR_IMPORTE, V.RETSUSS_IMPORTE, V.IMPDESCUENTO1
    FROM MV_CPTE V LEFT JOIN TA_CPTE T ON V.TC = T.CODIGO;

-- Code-search quick insert: sale and purchase conditions, sale and purchase motives with their default accounting
-- rows per VAT condition, maintenance jobs with their account, a countries table of right-aligned codes and a
-- states table whose trigger turns every insert away.
DROP TABLE V_MA_MANTENIMIENTOS;
CREATE TABLE V_MA_MANTENIMIENTOS (
    CODIGO varchar(25) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(60),
    CUENTA varchar(15)
);

CREATE TABLE V_TA_Cpra_Vta (
    IDCOND_CPRA_VTA varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50),
    CantidadDias int,
    HabilitadoPara varchar(4),
    DtoMaximo float,
    FechaHora_Grabacion datetime
);

CREATE TABLE V_TA_MotivoVta (
    IDMotivoVta varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

CREATE TABLE V_TA_MotivoCpra (
    IDMotivoCpra varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

CREATE TABLE V_TA_Input_Ventas (
    IdMotivoVta varchar(4) NOT NULL,
    CondIva varchar(4) NOT NULL,
    Repuestos varchar(15),
    Servicios varchar(15),
    Otros varchar(15),
    V_DFI_CTAVTA varchar(15),
    V_DFI_IMPINT varchar(15),
    V_DFI_PERCIB varchar(15),
    V_DFI_PERCIVA varchar(15),
    V_DFI_PERCGAN varchar(15),
    V_DFI_DESCUENTO varchar(15),
    C_CFI_CTACPRA varchar(15),
    C_CFI_IMPINT varchar(15),
    C_CFI_PERCIB varchar(15),
    C_CFI_PERCIVA varchar(15),
    C_CFI_PERCGAN varchar(15),
    C_CFI_DESCUENTO varchar(15),
    PG_DESCUENTO varchar(15),
    PG_RETGAN varchar(15),
    PG_RETIB varchar(15),
    PG_RETIVA varchar(15),
    PG_ANTICIPOS varchar(15),
    CB_DESCUENTO varchar(15),
    CB_RETGAN varchar(15),
    CB_RETIB varchar(15),
    CB_RETIVA varchar(15),
    CB_ANTICIPOS varchar(15),
    DFI_IVARI varchar(15),
    DFI_IVARNI varchar(15),
    COSTO_MERCADERIA varchar(15),
    V_DFI_IMPITC varchar(15),
    PRIMARY KEY (IdMotivoVta, CondIva)
);

CREATE TABLE V_TA_Input_Compras (
    IdMotivoCpra varchar(4) NOT NULL,
    CondIva varchar(4) NOT NULL,
    Repuestos varchar(15),
    Servicios varchar(15),
    Otros varchar(15),
    V_DFI_CTAVTA varchar(15),
    V_DFI_IMPINT varchar(15),
    V_DFI_PERCIB varchar(15),
    V_DFI_PERCIVA varchar(15),
    V_DFI_PERCGAN varchar(15),
    V_DFI_DESCUENTO varchar(15),
    C_CFI_CTACPRA varchar(15),
    C_CFI_IMPINT varchar(15),
    C_CFI_PERCIB varchar(15),
    C_CFI_PERCIVA varchar(15),
    C_CFI_PERCGAN varchar(15),
    C_CFI_DESCUENTO varchar(15),
    PG_DESCUENTO varchar(15),
    PG_RETGAN varchar(15),
    PG_RETIB varchar(15),
    PG_RETIVA varchar(15),
    PG_ANTICIPOS varchar(15),
    CB_DESCUENTO varchar(15),
    CB_RETGAN varchar(15),
    CB_RETIB varchar(15),
    CB_RETIVA varchar(15),
    CB_ANTICIPOS varchar(15),
    CFI_IVARI varchar(15),
    CFI_IVARNI varchar(15),
    C_CFI_IMPITC varchar(15),
    CFI_IVARI1 varchar(15),
    CFI_IVARI2 varchar(15),
    PRIMARY KEY (IdMotivoCpra, CondIva)
);

CREATE TABLE TA_PAISES (
    CODIGO varchar(6) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

CREATE TABLE TA_ESTADOS (
    CODIGO varchar(4) NOT NULL PRIMARY KEY,
    DESCRIPCION varchar(50)
);

CREATE TRIGGER TA_ESTADOS_CERRADA BEFORE INSERT ON TA_ESTADOS
BEGIN
    SELECT RAISE(IGNORE);
END;

-- Voucher task, work-log and other-concept lines: a voucher's task lines (time in minutes), the work log of its
-- tasks, and observations that may be many per kind and carry amounts and a trip's date and number.
CREATE TABLE V_MV_CPTETAREAS (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    IDCOMPLEMENTO int NOT NULL DEFAULT 0,
    IDTAREA varchar(4) NOT NULL,
    DESCRIPCION varchar(60),
    DESCRIPCIONADICIONAL text,
    HORAS float,
    VALORHORA money,
    TOTAL money,
    VALORHORA_S_IVA money
);

CREATE TABLE V_MV_DIARIOS (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    IDCOMPLEMENTO int NOT NULL DEFAULT 0,
    IDTAREA varchar(4) NOT NULL,
    FECHA datetime,
    DESCRIPCION varchar(60),
    OBSERVACIONES text,
    MINUTOS float
);

DROP TABLE V_MV_CPTE_OBSERV;
CREATE TABLE V_MV_CPTE_OBSERV (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4) NOT NULL,
    IDCOMPROBANTE varchar(13) NOT NULL,
    IDCOMPLEMENTO int NOT NULL DEFAULT 0,
    TIPO_OBS varchar(2) NOT NULL,
    OBSERVACION text,
    IMPORTE money,
    IMPORTE_S_IVA money,
    FECHAVJ datetime,
    NROVIAJE int
);
CREATE INDEX IX_V_MV_CPTE_OBSERV ON V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS);

-- Voucher printer settings (printer "name|port", copies, lines and default destination per voucher type, letter
-- and station; a NULL station serves every station) and the article category that category printing filters on.
CREATE TABLE TA_CONFIG_IMP_CPTE (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC varchar(4) NOT NULL,
    LETRA char(1) NOT NULL,
    USUARIO varchar(80),
    IMPRESORA varchar(255),
    CANTCOPIAS varchar(10),
    CANTLINEAS varchar(10),
    DESTINODEFAULT varchar(100)
);

ALTER TABLE MA_ARTICULOS ADD COLUMN IDRUBRO varchar(4);
DROP VIEW V_MA_ARTICULOS;
CREATE VIEW V_MA_ARTICULOS AS
    SELECT IDARTICULO, DESCRIPCION, PRECIO, SUSPENDIDO, CODIGOARTPROVEEDOR, IDRUBRO FROM MA_ARTICULOS;

-- Files published for a customer's account on the web server (budgets sent as links).
CREATE TABLE MA_CUENTAS_ARCHIVOS_RELACIONADOS (
    ID integer PRIMARY KEY AUTOINCREMENT,
    CUENTA varchar(15) NOT NULL,
    RUTA_ARCHIVO varchar(255),
    OBSERVACIONES varchar(255),
    EsPresupuesto char(1) NOT NULL DEFAULT '0',
    NroPresupuesto varchar(13)
);

-- The contacts of each account with their phones, as the chat sending window looks them up.
CREATE VIEW VT_MA_CUENTAS_CONTACTOS AS
    SELECT L.CUENTA, C.IdContacto, C.Nombre_y_Apellido, C.Cargo, C.CELULAR, C.Telefono, C.email
    FROM MA_CONTACTOS C JOIN MA_CONTACTOS_CUENTAS L ON L.IDCONTACTO = C.IdContacto;

-- Voucher mail: the message templates by voucher-type activator, the accounts' own addresses, which voucher
-- mails each contact receives, the customers' WhatsApp number, and the withholdings of an entry line.
CREATE TABLE V_MA_EMAIL (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    CodigoActivador varchar(255),
    Baja smallint NOT NULL DEFAULT 0,
    SinConfirmacion bit,
    De varchar(150),
    Para varchar(255),
    Asunto varchar(255),
    mensaje text
);
CREATE TABLE MA_CUENTASADIC (
    CODIGO varchar(15) NOT NULL PRIMARY KEY,
    Mail varchar(255)
);
ALTER TABLE MA_CONTACTOS ADD COLUMN CuentaRel varchar(15);
ALTER TABLE MA_CONTACTOS ADD COLUMN mailPGCB bit;
ALTER TABLE MA_CONTACTOS ADD COLUMN MAILOT bit;
ALTER TABLE MA_CONTACTOS ADD COLUMN MAILOC bit;
ALTER TABLE VT_CLIENTES ADD COLUMN FAX varchar(30);
ALTER TABLE MV_ASIENTOS ADD COLUMN LIVA_Ret_IBtos money;
ALTER TABLE MV_ASIENTOS ADD COLUMN LIVA_Ret_Ganancias money;
ALTER TABLE MV_ASIENTOS ADD COLUMN LIVA_Ret_Perc money;
