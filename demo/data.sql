-- Demo data: two business units, three cash desks (one without unit), an administrator and two
-- ordinary users, accounts with every payment method, May 2024 of cash entries (with two April
-- entries before it for the opening balances), configuration and one stored report configuration.
-- Passwords are enciphered with the demo key of brenvat.conf: ADMIN/admin, ANA/ana, LUIS/luis.

INSERT INTO TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV) VALUES
    ('   1', 'CASA CENTRAL', 'DEMO COMERCIAL S.A.', '30-71234567-1', '0001'),
    ('   2', 'SUCURSAL NORTE', 'DEMO COMERCIAL NORTE S.R.L.', '30-71234567-2', '0002');

INSERT INTO TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO, CONFIDENCIAL) VALUES
    ('   1', 'CAJA PRINCIPAL', '   1', 0),
    ('   2', 'CAJA NORTE', '   2', 0),
    ('   3', 'CAJA AUXILIAR', '', 0);

INSERT INTO TA_USUARIOS (NOMBRE, PASSWORD, ADMINISTRADOR, SISTEMA, VERPROFORMA, ADMINCENTRAL, UNEGOCIO, IDCAJA, CLASEPUSA) VALUES
    ('ADMIN', 'GLTcbas26VI49zNnFEUynI3jHXuBnKlUoiNVMm1ofCPW', 1, 'KORVA', 1, 1, '   1', '   1', 'A,B'),
    ('ANA', 'APlmYbo7bm9RAqpjKRiEqiFwOlfMCVAclIyseyKKFg==', 0, 'osmirel', 0, 0, '   1', '   1', 'A'),
    ('LUIS', 'kvkfE/MAaMI6zEcUMdmNcRdqKX9EcFvtutMIDAqge+A=', 0, 'osmirel', 1, 0, '   2', '   2', 'B');

INSERT INTO TA_MENU (CLAVE, NOMBRE, PROCESO) VALUES
    ('CAJA01', 'Reportes de Caja', 'BRENVAT'),
    ('CONT01', 'Asientos Contables', 'CONTABLE');

INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES
    ('ADMIN', 'CAJA01'),
    ('ANA', 'CAJA01'),
    ('LUIS', 'CONT01');

INSERT INTO TA_CPTE (CODIGO, DESCRIPCION) VALUES
    ('CB', 'COBRANZA'),
    ('CBCT', 'COBRANZA CUENTA CORRIENTE'),
    ('CBFP', 'COBRANZA PROFORMA'),
    ('PGFP', 'PAGO PROFORMA'),
    ('FC', 'FACTURA'),
    ('NC', 'NOTA DE CREDITO'),
    ('TRF', 'TRANSFERENCIA ENTRE CAJAS');

INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO, CODIGOOPCIONAL, CONFIDENCIAL) VALUES
    ('1.1.01', 'CAJA EFECTIVO', 'EF', 'CAJA', 0),
    ('1.1.02', 'TARJETAS DE CREDITO', 'TJ', 'TARJ', 0),
    ('1.1.03', 'CHEQUES DE TERCEROS', 'CH', 'CHEQ', 0),
    ('1.1.04', 'DOCUMENTOS A COBRAR', 'DC', NULL, 0),
    ('1.1.05', 'BANCO CUENTA CORRIENTE', 'DB', 'BCO', 0),
    ('1.1.06', 'VALORES A DEPOSITAR', '', NULL, 0),
    ('1.1.99', 'CAJA RESERVADA', 'EF', NULL, 1),
    ('1.3.01', 'DEUDORES POR VENTAS', NULL, 'DEUD', 0),
    ('2.1.01', 'PROVEEDORES', NULL, NULL, 0),
    ('4.1.01', 'VENTAS', NULL, NULL, 0);

INSERT INTO AC_CUENTASDIARIO (CUENTA, DIARIO, CONFIDENCIAL) VALUES
    ('1.1.01', 'CAJ', 0),
    ('1.1.99', 'CAJ', 1);

INSERT INTO AC_CUENTASDIARIO_CCOSTO (CUENTA, DIARIO, CCOSTO, CONFIDENCIAL) VALUES
    ('1.1.01', 'CAJ', '1', 0),
    ('1.1.99', 'CAJ', '1', 1);

INSERT INTO TA_DEPOSITO (CODIGO, DESCRIPCION, CONFIDENCIAL) VALUES
    ('   1', 'DEPOSITO CENTRAL', 0),
    ('   9', 'DEPOSITO RESERVADO', 1);

INSERT INTO TA_FAMILIAS (IDFAMILIA, DESCRIPCION, CONFIDENCIAL) VALUES
    ('01', 'ALMACEN', 0),
    ('0101', 'INFUSIONES', 0),
    ('010101', 'YERBAS', 0),
    ('02', 'BEBIDAS', 0);

INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES
    ('A001', 'YERBA MATE 1 KG', 2500),
    ('A002', 'AZUCAR 1 KG', 1100),
    ('B001', 'AGUA MINERAL 2 L', 900);

INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA) VALUES
    (1, 'FC', '0002', '00000201', 'B', '2024-05-06 00:00:00', '1.3.01', 1200, '   2', '   2'),
    (2, 'FC', '0002', '00000202', 'B', '2024-05-24 00:00:00', '1.3.01', 1800, '   2', '   2'),
    (3, 'NC', '0002', '00000011', 'B', '2024-05-07 00:00:00', '1.3.01', 150, '   2', '   2');

INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, CANTIDAD, PRECIO, IMPORTE) VALUES
    (1, 1, 'A002', 1, 1100, 1100),
    (1, 2, 'B001', 0.5, 200, 100),
    (2, 1, 'A001', 0.72, 2500, 1800),
    (3, 1, 'B001', 1, 150, 150);

INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, MES_OPERATIVO, FECHA, VENCIMIENTO, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, IDVENDEDOR, USUARIO_LOGEADO, MONEDA, COTIZACION, IDBANCO, NROCOMPROBANTEBANCARIO, TJ_NROCUPON, TJ_CUOTAS, DETALLE, IDCAJAS, UNEGOCIO, CONFIDENCIAL) VALUES
    (1, 1, '1.1.01', 202404, '2024-04-15 00:00:00', NULL, 'CB', '0001', '00000101', 'X', 'D', 10000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza cliente Gomez', '   1', '   1', 0),
    (1, 2, '1.3.01', 202404, '2024-04-15 00:00:00', NULL, 'CB', '0001', '00000101', 'X', 'H', 10000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza cliente Gomez', '   1', '   1', 0),
    (2, 1, '1.1.02', 202404, '2024-04-20 00:00:00', NULL, 'CB', '0002', '00000102', 'X', 'D', 5000, 'V01', 'ANA', '1', 1, NULL, NULL, '000777', 1, 'Cobranza con tarjeta', '   2', '   2', 0),
    (2, 2, '1.3.01', 202404, '2024-04-20 00:00:00', NULL, 'CB', '0002', '00000102', 'X', 'H', 5000, 'V01', 'ANA', '1', 1, NULL, NULL, '000777', 1, 'Cobranza con tarjeta', '   2', '   2', 0),
    (3, 1, '1.1.01', 202405, '2024-05-02 00:00:00', NULL, 'CB', '0001', '00000110', 'X', 'D', 1500.50, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza cliente Perez', '   1', '   1', 0),
    (3, 2, '1.3.01', 202405, '2024-05-02 00:00:00', NULL, 'CB', '0001', '00000110', 'X', 'H', 1500.50, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza cliente Perez', '   1', '   1', 0),
    (4, 1, '1.1.02', 202405, '2024-05-02 00:00:00', NULL, 'CBCT', '0001', '00000111', 'X', 'D', 2300, 'V01', 'ANA', '1', 1, NULL, NULL, '123456', 3, 'Cobranza cuenta corriente', '   1', '   1', 0),
    (4, 2, '1.3.01', 202405, '2024-05-02 00:00:00', NULL, 'CBCT', '0001', '00000111', 'X', 'H', 2300, 'V01', 'ANA', '1', 1, NULL, NULL, '123456', 3, 'Cobranza cuenta corriente', '   1', '   1', 0),
    (5, 1, '1.1.01', 202405, '2024-05-03 00:00:00', NULL, 'CBFP', '0001', '00000005', 'X', 'D', 800, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza proforma', '   1', '   1', 0),
    (5, 2, '1.3.01', 202405, '2024-05-03 00:00:00', NULL, 'CBFP', '0001', '00000005', 'X', 'H', 800, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza proforma', '   1', '   1', 0),
    (6, 1, '2.1.01', 202405, '2024-05-03 00:00:00', NULL, 'PGFP', '0001', '00000006', 'X', 'D', 300, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Pago proforma a proveedor', '   1', '   1', 0),
    (6, 2, '1.1.01', 202405, '2024-05-03 00:00:00', NULL, 'PGFP', '0001', '00000006', 'X', 'H', 300, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Pago proforma a proveedor', '   1', '   1', 0),
    (7, 1, '1.1.01', 202405, '2024-05-06 00:00:00', NULL, 'FC', '0002', '00000201', 'B', 'D', 1200, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Venta contado', '   2', '   2', 0),
    (7, 2, '4.1.01', 202405, '2024-05-06 00:00:00', NULL, 'FC', '0002', '00000201', 'B', 'H', 1200, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Venta contado', '   2', '   2', 0),
    (8, 1, '4.1.01', 202405, '2024-05-07 00:00:00', NULL, 'NC', '0002', '00000011', 'B', 'D', 150, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Devolucion en efectivo', '   2', '   2', 0),
    (8, 2, '1.1.01', 202405, '2024-05-07 00:00:00', NULL, 'NC', '0002', '00000011', 'B', 'H', 150, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Devolucion en efectivo', '   2', '   2', 0),
    (9, 1, '1.1.03', 202405, '2024-05-08 00:00:00', NULL, 'CB', '0001', '00000112', 'X', 'D', 4500, 'V01', 'ANA', '1', 1, '011', '00555', NULL, NULL, 'Cobranza con cheque', '   1', '   1', 0),
    (9, 2, '1.3.01', 202405, '2024-05-08 00:00:00', NULL, 'CB', '0001', '00000112', 'X', 'H', 4500, 'V01', 'ANA', '1', 1, '011', '00555', NULL, NULL, 'Cobranza con cheque', '   1', '   1', 0),
    (10, 1, '1.1.04', 202405, '2024-05-09 00:00:00', NULL, 'CB', '0002', '00000113', 'X', 'D', 2000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza con documento', '   2', '   2', 0),
    (10, 2, '1.3.01', 202405, '2024-05-09 00:00:00', NULL, 'CB', '0002', '00000113', 'X', 'H', 2000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza con documento', '   2', '   2', 0),
    (11, 1, '1.1.05', 202405, '2024-05-10 00:00:00', NULL, 'CB', '0001', '00000114', 'X', 'D', 3200, 'V01', 'ANA', '1', 1, '007', 'TB-9931', NULL, NULL, 'Transferencia bancaria del cliente', '   1', '   1', 0),
    (11, 2, '1.3.01', 202405, '2024-05-10 00:00:00', NULL, 'CB', '0001', '00000114', 'X', 'H', 3200, 'V01', 'ANA', '1', 1, '007', 'TB-9931', NULL, NULL, 'Transferencia bancaria del cliente', '   1', '   1', 0),
    (12, 1, '1.1.01', 202405, '2024-05-13 00:00:00', NULL, 'TRF', '0001', '00000001', 'X', 'H', 1000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Transferencia a caja norte', '   1', '   1', 0),
    (13, 1, '1.1.01', 202405, '2024-05-13 00:00:00', NULL, 'TRF', '0002', '00000001', 'X', 'D', 1000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Transferencia desde caja principal', '   2', '   2', 0),
    (14, 1, '1.1.01', 202405, '2024-05-14 00:00:00', NULL, 'CB', '0003', '00000001', 'X', 'D', 250, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza caja auxiliar', '   3', '', 0),
    (14, 2, '1.3.01', 202405, '2024-05-14 00:00:00', NULL, 'CB', '0003', '00000001', 'X', 'H', 250, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza caja auxiliar', '   3', '', 0),
    (15, 1, '1.1.01', 202405, '2024-05-15 00:00:00', NULL, 'CB', '0001', '00000115', 'X', 'D', 90000, 'V01', 'ANA', '2', 900, NULL, NULL, NULL, NULL, 'Cobranza en dolares', '   1', '   1', 0),
    (15, 2, '1.3.01', 202405, '2024-05-15 00:00:00', NULL, 'CB', '0001', '00000115', 'X', 'H', 90000, 'V01', 'ANA', '2', 900, NULL, NULL, NULL, NULL, 'Cobranza en dolares', '   1', '   1', 0),
    (16, 1, '1.1.01', 202405, '2024-05-16 00:00:00', NULL, 'CB', '0001', '00000116', 'X', 'D', 700, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza sin caja', NULL, '   1', 0),
    (16, 2, '1.3.01', 202405, '2024-05-16 00:00:00', NULL, 'CB', '0001', '00000116', 'X', 'H', 700, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza sin caja', NULL, '   1', 0),
    (17, 1, '1.1.01', 202405, '2024-05-17 00:00:00', NULL, 'CB', '0001', '00000117', 'X', 'D', 420, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobro a O''Brien', '   1', '   1', 0),
    (17, 2, '1.3.01', 202405, '2024-05-17 00:00:00', NULL, 'CB', '0001', '00000117', 'X', 'H', 420, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobro a O''Brien', '   1', '   1', 0),
    (18, 1, '1.1.06', 202405, '2024-05-20 00:00:00', NULL, 'CB', '0001', '00000118', 'X', 'D', 600, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Valores a depositar', '   1', '   1', 0),
    (18, 2, '1.3.01', 202405, '2024-05-20 00:00:00', NULL, 'CB', '0001', '00000118', 'X', 'H', 600, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Valores a depositar', '   1', '   1', 0),
    (19, 1, '1.1.99', 202405, '2024-05-21 00:00:00', NULL, 'CB', '0001', '00000119', 'X', 'D', 5000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza reservada', '   1', '   1', 1),
    (19, 2, '1.3.01', 202405, '2024-05-21 00:00:00', NULL, 'CB', '0001', '00000119', 'X', 'H', 5000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza reservada', '   1', '   1', 1),
    (20, 1, '1.1.02', 202405, '2024-05-24 00:00:00', NULL, 'FC', '0002', '00000202', 'B', 'D', 1800, 'V01', 'ANA', '1', 1, NULL, NULL, '654321', 6, 'Venta con tarjeta', '   2', '   2', 0),
    (20, 2, '4.1.01', 202405, '2024-05-24 00:00:00', NULL, 'FC', '0002', '00000202', 'B', 'H', 1800, 'V01', 'ANA', '1', 1, NULL, NULL, '654321', 6, 'Venta con tarjeta', '   2', '   2', 0),
    (21, 1, '2.1.01', 202405, '2024-05-27 00:00:00', NULL, 'PGFP', '0001', '00000007', 'X', 'D', 950, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Pago proforma por banco', '   1', '   1', 0),
    (21, 2, '1.1.05', 202405, '2024-05-27 00:00:00', NULL, 'PGFP', '0001', '00000007', 'X', 'H', 950, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Pago proforma por banco', '   1', '   1', 0),
    (22, 1, '1.1.01', 202405, '2024-05-28 00:00:00', NULL, 'CB', '0001', '00000120', 'X', 'D', 0, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza anulada', '   1', '   1', 0),
    (22, 2, '1.3.01', 202405, '2024-05-28 00:00:00', NULL, 'CB', '0001', '00000120', 'X', 'H', 0, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza anulada', '   1', '   1', 0),
    (23, 1, '1.1.01', 202405, '2024-05-31 00:00:00', NULL, 'CBCT', '0001', '00000121', 'X', 'D', 1234.56, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza fin de mes', '   1', '   1', 0),
    (23, 2, '1.3.01', 202405, '2024-05-31 00:00:00', NULL, 'CBCT', '0001', '00000121', 'X', 'H', 1234.56, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, 'Cobranza fin de mes', '   1', '   1', 0);

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'NOMBRE', 'DEMO COMERCIAL S.A.', NULL, 0),
    -- What the last send of this program handed back: the subject and message the send window starts with.
    ('DATOS', 'EMAIL_ASUNTObrenvat', 'Reporte de caja', NULL, 0),
    ('DATOS', 'EMAIL_MENSAJEbrenvat', '', 'Le envío el reporte de caja.', 0),
    ('DATOS', 'CALLE', 'Av. Pellegrini', NULL, 0),
    ('DATOS', 'NUMERO', '1250', NULL, 0),
    ('DATOS', 'LOCALIDAD', 'Rosario', NULL, 0),
    ('DATOS', 'cuit', '30-71234567-1', NULL, 0),
    ('DATOS', 'INICIOACTIVIDADES', '01/03/2010', NULL, 0),
    ('DATOS', 'NROINGRESOSBRUTOS', '021-123456-7', NULL, 0),
    ('DATOS', 'CONDIVAEMPRESA', '1', NULL, 0),
    ('DATOS', 'EQU_CYB_Transferencias', 'TRF', NULL, 0),
    ('DATOS', 'UsaFacturaProforma', 'SI', NULL, 0),
    ('DATOS', 'SS_CONFIDENCIALIDAD', 'SI', NULL, 0),
    ('DATOS', 'UsaMultilesMonedas', 'SI', NULL, 0),
    ('DATOS', 'CantidadDecimales', '2', NULL, 0),
    ('DATOS', 'PERIODO', '2024', NULL, 0),
    ('DATOS', 'Top_Default', '1000', NULL, 0),
    ('DATOS', 'THEME', '1', NULL, 0),
    ('DATOS', 'FECHAOPERHASTA', '31/05/2024', NULL, 0),
    ('BaseDeDatos', 'TimeOut', '30', NULL, 0);

INSERT INTO TA_CONFIG_RPTS (CODIGO, PROYECTO, NOMBRE, CONFIGURACION) VALUES
    ('   1', 'BRENVAT', 'Cobranzas en efectivo y tarjeta',
     '@|1|1|1|1|1|1|1|1|1|1|1|@|EF|TJ|@|@|1|0|0|0|0|0|');

-- Lookups by table name: the rows the lookups show, the row limit and the price-list names.
INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, TELEFONO, IDVENDEDOR, Dada_De_Baja) VALUES
    ('C001', 'ALMACEN DON PEDRO', 'Pedro Gomez', '341-4551234', 'V01', 0),
    ('C002', 'KIOSCO LA ESQUINA', 'Marta Ruiz', '341-4229876', 'V02', 0),
    ('C003', 'SUPERMERCADO EL SOL', 'Jorge Diaz', '341-4667788', 'V01', 0),
    ('C004', 'DISTRIBUIDORA CERRADA', 'Luis Paz', '341-4000000', 'V02', 1);

INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, Dada_De_Baja) VALUES
    ('P001', 'MOLINOS DEL LITORAL S.A.', 0),
    ('P002', 'AGUAS DEL SUR S.R.L.', 0),
    ('P003', 'PAPELERA VIEJA', 1);

INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES
    ('Pedro Gomez', 'San Martin 1020', 'Rosario', '341-4551234'),
    ('Marta Ruiz', 'Cordoba 455', 'Funes', '341-4229876');

INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES
    ('V01', 'ANA LOPEZ'),
    ('V02', 'CARLOS MENDEZ');

INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES
    ('T01', 'RAUL SOSA'),
    ('T02', 'ELENA TORRES');

INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES
    ('M01', 'SERVICE HELADERA'),
    ('M02', 'CONTROL BALANZA');

INSERT INTO V_TA_Tareas (IdTarea, Descripcion) VALUES
    ('1', 'INSTALACION'),
    ('2', 'REPARACION');

INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES
    ('PEN', 'PENDIENTE', 'OT'),
    ('FIN', 'FINALIZADO', 'OT');

INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO, PUNTOPEDIDO, Stock, PRECIO1, PRECIO2, PRECIO3,
                             PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8) VALUES
    ('A001', 'YERBA MATE 1 KG', 0, 10, 42, 2500, 2400, 2300, 2200, 2600, 2700, 2800, 2900),
    ('A002', 'AZUCAR 1 KG', 0, 20, 8, 1100, 1050, 1000, 950, 1150, 1200, 1250, 1300),
    ('B001', 'AGUA MINERAL 2 L', 0, 30, 120, 900, 880, 860, 840, 920, 940, 960, 980),
    ('Z999', 'GALLETITAS DISCONTINUADAS', 1, 0, 0, 500, 500, 500, 500, 500, 500, 500, 500);

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'TopConsArt', '500', NULL, 0),
    ('DATOS', 'NOM_PCLASE1', 'LISTA GENERAL', NULL, 0),
    ('DATOS', 'NOM_PCLASE2', 'MAYORISTA', NULL, 0),
    ('DATOS', 'NOM_PCLASE3', 'DISTRIBUIDOR', NULL, 0),
    ('DATOS', 'NOM_PCLASE4', 'GREMIO', NULL, 0),
    ('DATOS', 'NOM_PCLASE5', 'TARJETA', NULL, 0),
    ('DATOS', 'NOM_PCLASE6', 'CUOTAS', NULL, 0),
    ('DATOS', 'NOM_PCLASE7', 'WEB', NULL, 0),
    ('DATOS', 'NOM_PCLASE8', 'ESPECIAL', NULL, 0);

-- Voucher payment breakdown and entry printing: invoice 0001-00000123-A paid by receipt CBCT
-- 0001-00000500-X with cash on three accounts and a card line on the credit side; the invoice's own entries
-- of 15/08/2024, one without period and one with.
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO, CODIGOOPCIONAL, CONFIDENCIAL) VALUES
    ('1.2.10', 'Caja', 'EF', NULL, 0),
    ('1.2.11', 'Caja Dolares', 'ef', NULL, 0),
    ('1.2.12', 'caja', 'EF', NULL, 0);

INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TC_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES
    ('CBCT', '0001', '00000500', 'X', 'FC', '0001', '00000123', 'A', 1500);

INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, MES_OPERATIVO, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, IDCAJAS, UNEGOCIO, PERIODO) VALUES
    (500, 1, '1.2.10', 202408, '2024-08-15 00:00:00', 'CBCT', '0001', '00000500', 'X', 'D', 1000, '   1', '   1', 0),
    (500, 2, '1.2.11', 202408, '2024-08-15 00:00:00', 'CBCT', '0001', '00000500', 'X', 'D', 300, '   1', '   1', 0),
    (500, 3, '1.2.12', 202408, '2024-08-15 00:00:00', 'CBCT', '0001', '00000500', 'X', 'D', 100, '   1', '   1', 0),
    (500, 4, '1.1.02', 202408, '2024-08-15 00:00:00', 'CBCT', '0001', '00000500', 'X', 'D', 250, '   1', '   1', 0),
    (500, 5, '1.1.02', 202408, '2024-08-15 00:00:00', 'CBCT', '0001', '00000500', 'X', 'H', 150, '   1', '   1', 0),
    (500, 6, '1.3.01', 202408, '2024-08-15 00:00:00', 'CBCT', '0001', '00000500', 'X', 'H', 1500, '   1', '   1', 0),
    (501, 1, '1.3.01', 202408, '2024-08-15 00:00:00', 'FC', '0001', '00000123', 'A', 'D', 1500, '   1', '   1', 0),
    (501, 2, '4.1.01', 202408, '2024-08-15 00:00:00', 'FC', '0001', '00000123', 'A', 'H', 1500, '   1', '   1', 0),
    (502, 1, '1.3.01', 202408, '2024-08-15 00:00:00', 'FC', '0001', '00000123', 'A', 'D', 90, '   1', '   1', 2024),
    (502, 2, '4.1.01', 202408, '2024-08-15 00:00:00', 'FC', '0001', '00000123', 'A', 'H', 90, '   1', '   1', 2024);

-- The tree lookup window's codes: chart-of-accounts groups 1 > 11 > 111, 1 > 12 and 2 (no payment method,
-- so the cash report never lists them), shelf positions and cost centres.
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO, CODIGOOPCIONAL, CONFIDENCIAL) VALUES
    ('1', 'ACTIVO', NULL, NULL, 0),
    ('11', 'ACTIVO CORRIENTE', NULL, NULL, 0),
    ('111', 'DISPONIBILIDADES', NULL, NULL, 0),
    ('12', 'ACTIVO NO CORRIENTE', NULL, NULL, 0),
    ('2', 'PASIVO', NULL, NULL, 0);

INSERT INTO MA_POSICIONES (IDPOSICION, DESCRIPCION) VALUES
    ('A', 'DEPOSITO'),
    ('A01', 'ESTANTERIA 1'),
    ('A0101', 'ESTANTE SUPERIOR'),
    ('B', 'SALON DE VENTAS');

INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES
    ('1', 'ADMINISTRACION'),
    ('11', 'TESORERIA'),
    ('2', 'COMERCIAL'),
    ('21', 'LOCAL CENTRO'),
    ('22', 'LOCAL O''HIGGINS');

-- Voucher print data: vouchers of several kinds with their observations, an electronic one, currencies and the
-- settings the print-data run reads.
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO, MONEDA, CODCPTEAFIP, CONDICIONIVA, DOCUMENTOTIPO, DOCUMENTONUMERO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES
    (101, 'FC', '0001', '00000101', 'B', '2024-07-01 00:00:00', '1.3.01', 1234.50, '   1', '   1', 0, '   1', 6, 'CF', '96', '20111222', NULL, NULL, NULL),
    (102, 'FC', '0001', '00000102', 'A', '2024-07-02 00:00:00', '1.3.01', 24200, '   1', '   1', 0, '   1', 201, 'RI', '80', '30712345678', NULL, NULL, NULL),
    (103, 'OT', '0001', '00000050', 'X', '2024-07-03 00:00:00', '1.3.01', 8000, '   2', '   2', 0, '   1', NULL, 'CF', '96', '20111222', NULL, NULL, NULL),
    (104, 'NP', '0001', '00000020', 'X', '2024-07-04 00:00:00', '1.3.01', 3000, '   1', '   1', 0, '   1', NULL, 'RI', '80', '30712345678', NULL, NULL, NULL),
    (105, 'RM', '0001', '00000033', 'R', '2024-07-05 00:00:00', '1.3.01', 3000, '   1', '   1', 0, '   1', NULL, 'RI', '80', '30712345678', 'NP', '000100000020X', 0),
    (106, 'PG', '0001', '00000007', 'X', '2024-07-06 00:00:00', '2.1.01', 150.25, '   1', '   1', 0, '   2', NULL, 'RI', '80', '30799999991', NULL, NULL, NULL),
    (107, 'CB', '0001', '00000120', 'X', '2024-07-07 00:00:00', '1.3.01', 5000, NULL, '   1', 0, '   1', NULL, 'CF', '96', '20111222', NULL, NULL, NULL);

INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, CANTIDAD, PRECIO, IMPORTE) VALUES
    (101, 1, 'A001', 0.4938, 2500, 1234.50),
    (102, 1, 'A002', 20, 1000, 20000),
    (102, 2, 'B001', 4, 1050, 4200);

INSERT INTO MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE, CAE, VTO_CAE) VALUES
    ('FC', '000100000102A', '2024-07-02 00:00:00', '74251234567890', '2024-07-12 00:00:00');

INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION) VALUES
    ('FC', '000100000101B', 0, 'EN', 'Cliente: O''Brien & Hijos - entrega en ''depósito'' norte'),
    ('FC', '000100000101B', 0, 'PP', 'Gracias por su compra'),
    ('FC', '000100000101B', 0, 'OC', 'Orden de compra 4471'),
    ('OT', '000100000050X', 0, 'EN', 'Equipo: balanza comercial'),
    ('RM', '000100000033R', 0, 'PP', 'Recibí conforme');

INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES
    ('   1', 'Pesos'),
    ('   2', 'Dolares');

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'PrintLogo_FC_NC_ND', 'SI', NULL, 0),
    ('DATOS', 'FORMULARIOS_LOGO_IZQUIERDA', 'NO', NULL, 0),
    ('DATOS', 'PrintLogo_Proforma', 'NO', NULL, 0),
    ('DATOS', 'PrintLogo_Otros', 'SI', NULL, 0),
    ('DATOS', 'entregado_mostrador', 'NO', NULL, 0),
    ('DATOS', 'NoMostrarImportesEnOT', 'si', NULL, 0),
    ('DATOS', 'RETAIL', 'si', NULL, 0),
    ('DATOS', 'FormaDePago_UN_1', 'SI', 'Contado o transferencia a la cuenta 0011-2233', 0);

-- Code search: price lists, models, payment methods, motives, quotations, voucher types, voucher telephones,
-- the quick-insert tasks, a user tied to a salesperson and the two search switches.
INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, PRECIO) VALUES
    ('A001', '   1', 2500),
    ('A002', '   1', 1100),
    ('A001', '   2', 2400);

INSERT INTO MA_MODELOS (NOMBRE, MARCA) VALUES
    ('FIESTA', 'FORD'),
    ('FIESTA', 'FORD'),
    ('GOL TREND', 'VW'),
    ('CORSA CLASSIC 1.4 GL SEDAN', 'CHEVROLET');

INSERT INTO VT_MP_PAGOS (CODIGO, Descripcion, CodigoOpcional) VALUES
    ('EF', 'EFECTIVO', 'CAJA'),
    ('TJ', 'TARJETA DE CREDITO', 'TARJ');

INSERT INTO V_TA_MOTIVOS (CODIGO, DESCRIPCION) VALUES
    ('   1', 'ROTURA'),
    ('   2', 'VENCIMIENTO');

INSERT INTO V_MV_COTIZAR (IDARTICULO, COT_OBSERVACIONES) VALUES
    ('A001', 'YERBA POR BULTO CERRADO');

INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES
    ('FC', 'FACTURA'),
    ('NC', 'NOTA DE CREDITO'),
    ('RC', 'RECIBO');

UPDATE MV_CPTE SET TELEFONO = '341 155-0101', NOMBRE = 'CONSUMIDOR FINAL' WHERE IDCOMPROBANTE = 1;
UPDATE MV_CPTE SET TELEFONO = 'INTERNO 12', NOMBRE = 'MOSTRADOR' WHERE IDCOMPROBANTE = 2;
UPDATE MV_CPTE SET TELEFONO = '12345', NOMBRE = 'CORTO' WHERE IDCOMPROBANTE = 3;

INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES
    ('ANA', 'D010301'),
    ('ADMIN', 'D010180');

UPDATE TA_USUARIOS SET IDVENDEDOR = 'V02' WHERE NOMBRE = 'LUIS';

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'DeshabilitaBusquedaCodigo', 'NO', NULL, 0),
    ('DATOS', 'DeshabilitaBusquedaCodigoArt', 'NO', NULL, 0);

-- List lookups: stock colours (one article for each level, with A001/B001 at level 2 and A002 at 3) and the
-- colours themselves (BGR numbers: green, blue, orange, red).
INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO, PUNTOPEDIDO, Stock, PRECIO1, PRECIO2, PRECIO3,
                             PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8) VALUES
    ('A003', 'FIDEOS TALLARIN 500 G', 0, 0, 5, 800, 780, 760, 740, 820, 840, 860, 880),
    ('A004', 'ACEITE GIRASOL 1,5 L', 0, 10, 10, 3200, 3100, 3000, 2900, 3300, 3400, 3500, 3600);

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'MostrarStockenConsultas', 'SI', NULL, 0),
    ('DATOS', 'Stk_Nivel1', '32768', NULL, 0),
    ('DATOS', 'Stk_Nivel2', '16711680', NULL, 0),
    ('DATOS', 'Stk_Nivel3', '33023', NULL, 0),
    ('DATOS', 'Stk_Nivel4', '255', NULL, 0);

-- Receipt and payment-order print rows: withholding, discount, bank and cash accounts (one coded with an
-- apostrophe), the withholding-account row, banks, four sales and two purchase invoices known by their entries,
-- and three vouchers with their applications and entries: receipt CB 0001-00000300-X paying three invoices in cash
-- (on the apostrophe account), cheque and card with a VAT withholding; receipt CB 0001-00000310-X with credit note
-- NC 0001-00000020-A applied with it; payment order PG 0001-00000320-X paying two purchase invoices by a bank
-- transfer in dollars.
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO, CODIGOOPCIONAL, CONFIDENCIAL, TIPOVISTA) VALUES
    ('1.4.01', 'RETENCION IVA SUFRIDA', 'RI', NULL, 0, NULL),
    ('1.4.02', 'RETENCION GANANCIAS SUFRIDA', 'RG', NULL, 0, NULL),
    ('1.4.03', 'RETENCION INGRESOS BRUTOS SUFRIDA', 'RB', NULL, 0, NULL),
    ('1.4.04', 'RETENCION SUSS SUFRIDA', 'RO', NULL, 0, NULL),
    ('1.4.05', 'OTRAS RETENCIONES SUFRIDAS', 'RO', NULL, 0, NULL),
    ('1.5.01', 'BANCO PROVINCIA CHEQUES PROPIOS', 'CH', NULL, 0, 'BC'),
    ('1.6.O''H', 'CAJA SUCURSAL O''HIGGINS', 'EF', NULL, 0, NULL),
    ('2.1.10', 'RETENCION IVA A DEPOSITAR', 'RI', NULL, 0, NULL),
    ('2.1.11', 'RETENCION GANANCIAS A DEPOSITAR', 'RG', NULL, 0, NULL),
    ('2.1.12', 'RETENCION INGRESOS BRUTOS A DEPOSITAR', 'RB', NULL, 0, NULL),
    ('4.2.01', 'DESCUENTOS OTORGADOS', NULL, NULL, 0, NULL),
    ('4.2.02', 'DESCUENTOS OBTENIDOS', NULL, NULL, 0, NULL),
    ('5.1.01', 'COMPRAS', NULL, NULL, 0, NULL);

INSERT INTO TA_CUENTASIVA (CB_RETIVA, CB_RETGAN, CB_RETIB, CB_DESCUENTO, PG_RETIVA, PG_RETGAN, PG_RETIB, PG_DESCUENTO,
                           CFI_RETPERC, CFI_RETIGAN, CFI_RETIBTOS) VALUES
    ('1.4.01', '1.4.02', '1.4.03', '4.2.01', '2.1.10', '2.1.11', NULL, NULL, '1.4.01', '1.4.02', '2.1.12');

INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES
    ('007', 'BANCO GALICIA'),
    ('011', 'BANCO DE LA NACION ARGENTINA');

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'CTA_RET_OTRA_1.4.04', 'SU', NULL, 0),
    ('DATOS', 'CuentaDesCuentosOtorgados', '4.2.01', NULL, 0),
    ('DATOS', 'CuentaDesCuentosObtenidos', '4.2.02', NULL, 0),
    ('DATOS', 'IncluirCuitLibrador', 'NO', NULL, 0),
    ('DATOS', 'CobranzasCopiasPorPagina', '2', NULL, 0),
    ('DATOS', 'CobranzasItems', '12', NULL, 0);

INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, FECHA, CUENTA, IMPORTE) VALUES
    ('FCC', '000100000901A', '2024-07-15 00:00:00', '2.1.01', 57000),
    ('FCC', '000100000902A', '2024-07-22 00:00:00', '2.1.01', 38000);

INSERT INTO VE_SALDOAPLICACION (TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, CUENTA, SALDO) VALUES
    ('FC', '0001', '00000301', 'A', '1.3.01', 0),
    ('FC', '0001', '00000302', 'A', '1.3.01', 0),
    ('FC', '0001', '00000303', 'A', '1.3.01', 1350),
    ('FC', '0001', '00000304', 'A', '1.3.01', 0),
    ('FCC', '0001', '00000902', 'A', '2.1.01', 0);

INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, CUENTA, TC_ORIGEN, TCO_ORIGEN, SUCURSAL_ORIGEN,
                           NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, IMPORTE) VALUES
    ('CB', '0001', '00000300', 'X', '000100000300X', '1.3.01', 'FC', 'FC', '0001', '00000301', 'A', '000100000301A', 'CB', '000100000300X', 1500),
    ('CB', '0001', '00000300', 'X', '000100000300X', '1.3.01', 'FC', 'FC', '0001', '00000302', 'A', '000100000302A', 'CB', '000100000300X', 2000),
    ('CB', '0001', '00000300', 'X', '000100000300X', '1.3.01', 'FC', 'FC', '0001', '00000303', 'A', '000100000303A', 'CB', '000100000300X', 1650),
    ('CB', '0001', '00000310', 'X', '000100000310X', '1.3.01', 'FC', 'FC', '0001', '00000304', 'A', '000100000304A', 'CB', '000100000310X', 800),
    ('NC', '0001', '00000020', 'A', '000100000020A', '1.3.01', 'FC', 'FC', '0001', '00000304', 'A', '000100000304A', 'CB', '000100000310X', 200),
    ('PG', '0001', '00000320', 'X', '000100000320X', '2.1.01', 'FCC', 'FCC', '0001', '00000901', 'A', '000100000901A', 'PG', '000100000320X', 57000),
    ('PG', '0001', '00000320', 'X', '000100000320X', '2.1.01', 'FCC', 'FCC', '0001', '00000902', 'A', '000100000902A', 'PG', '000100000320X', 38000);

INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, MES_OPERATIVO, FECHA, VENCIMIENTO, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, IDVENDEDOR, USUARIO_LOGEADO, MONEDA, COTIZACION, IDBANCO, NROCOMPROBANTEBANCARIO, CHPROPIO, TJ_NROSOCIO, TJ_NROCUPON, TJ_CUOTAS, TJ_OBSERVACIONES, DETALLE, IDCAJAS, UNEGOCIO, CONFIDENCIAL, CABIMPORTE) VALUES
    (606, 1, '1.3.01', 202407, '2024-07-20 00:00:00', NULL, 'FC', '0001', '00000301', 'A', 'D', 1500, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 1500),
    (606, 2, '4.1.01', 202407, '2024-07-20 00:00:00', NULL, 'FC', '0001', '00000301', 'A', 'H', 1500, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 1500),
    (607, 1, '1.3.01', 202407, '2024-07-25 00:00:00', NULL, 'FC', '0001', '00000302', 'A', 'D', 2000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 2000),
    (607, 2, '4.1.01', 202407, '2024-07-25 00:00:00', NULL, 'FC', '0001', '00000302', 'A', 'H', 2000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 2000),
    (608, 1, '1.3.01', 202407, '2024-07-28 00:00:00', NULL, 'FC', '0001', '00000303', 'A', 'D', 3000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 3000),
    (608, 2, '4.1.01', 202407, '2024-07-28 00:00:00', NULL, 'FC', '0001', '00000303', 'A', 'H', 3000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 3000),
    (609, 1, '1.3.01', 202407, '2024-07-30 00:00:00', NULL, 'FC', '0001', '00000304', 'A', 'D', 1000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 1000),
    (609, 2, '4.1.01', 202407, '2024-07-30 00:00:00', NULL, 'FC', '0001', '00000304', 'A', 'H', 1000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Venta cuenta corriente', '   1', '   1', 0, 1000);

INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, MES_OPERATIVO, FECHA, VENCIMIENTO, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, IDVENDEDOR, USUARIO_LOGEADO, MONEDA, COTIZACION, IDBANCO, NROCOMPROBANTEBANCARIO, CHPROPIO, TJ_NROSOCIO, TJ_NROCUPON, TJ_CUOTAS, TJ_OBSERVACIONES, DETALLE, IDCAJAS, UNEGOCIO, CONFIDENCIAL) VALUES
    (600, 1, '1.6.O''H', 202408, '2024-08-02 00:00:00', NULL, 'CB', '0001', '00000300', 'X', 'D', 1000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Cobranza Gomez facturas de julio', '   1', '   1', 0),
    (600, 2, '1.1.03', 202408, '2024-08-02 00:00:00', '2024-08-30 00:00:00', 'CB', '0001', '00000300', 'X', 'D', 2500, 'V01', 'ANA', '1', 1, '011', '00012345', 0, NULL, NULL, NULL, '20-12345678-9', 'Cobranza Gomez facturas de julio', '   1', '   1', 0),
    (600, 3, '1.1.02', 202408, '2024-08-02 00:00:00', NULL, 'CB', '0001', '00000300', 'X', 'D', 1500, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, '5555', '4411', 3, NULL, 'Cobranza Gomez facturas de julio', '   1', '   1', 0),
    (600, 4, '1.4.01', 202408, '2024-08-02 00:00:00', NULL, 'CB', '0001', '00000300', 'X', 'D', 150, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Cobranza Gomez facturas de julio', '   1', '   1', 0),
    (600, 5, '1.3.01', 202408, '2024-08-02 00:00:00', NULL, 'CB', '0001', '00000300', 'X', 'H', 5150, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Cobranza Gomez facturas de julio', '   1', '   1', 0),
    (601, 1, '1.1.01', 202408, '2024-08-05 00:00:00', NULL, 'CB', '0001', '00000310', 'X', 'D', 800, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Cobranza Ruiz con nota de credito', '   1', '   1', 0),
    (601, 2, '1.3.01', 202408, '2024-08-05 00:00:00', NULL, 'CB', '0001', '00000310', 'X', 'H', 800, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Cobranza Ruiz con nota de credito', '   1', '   1', 0),
    (602, 1, '2.1.01', 202408, '2024-08-09 00:00:00', NULL, 'PG', '0001', '00000320', 'X', 'D', 95000, 'V01', 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Pago en dolares a Molinos del Litoral', '   1', '   1', 0),
    (602, 2, '1.1.05', 202408, '2024-08-09 00:00:00', NULL, 'PG', '0001', '00000320', 'X', 'H', 95000, 'V01', 'ANA', '2', 950, '007', 'TR-4471', NULL, NULL, NULL, NULL, NULL, 'Pago en dolares a Molinos del Litoral', '   1', '   1', 0),
    (604, 1, '5.1.01', 202407, '2024-07-15 00:00:00', NULL, 'FCC', '0001', '00000901', 'A', 'D', 57000, NULL, 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Compra de harina', '   1', '   1', 0),
    (604, 2, '2.1.01', 202407, '2024-07-15 00:00:00', NULL, 'FCC', '0001', '00000901', 'A', 'H', 57000, NULL, 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Compra de harina', '   1', '   1', 0),
    (605, 1, '5.1.01', 202407, '2024-07-22 00:00:00', NULL, 'FCC', '0001', '00000902', 'A', 'D', 38000, NULL, 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Compra de envases', '   1', '   1', 0),
    (605, 2, '2.1.01', 202407, '2024-07-22 00:00:00', NULL, 'FCC', '0001', '00000902', 'A', 'H', 38000, NULL, 'ANA', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Compra de envases', '   1', '   1', 0);

-- Voucher item lines: a B invoice with lots, quantities per lot and a dispatch lot on two items, a proforma, a
-- credit note with lots, the order behind the demo delivery note with one article still to deliver, import
-- dispatches, suppliers' codes of articles and the proforma VAT setting.
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO, MONEDA, CODCPTEAFIP, CONDICIONIVA, DOCUMENTOTIPO, DOCUMENTONUMERO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES
    (108, 'FC', '0001', '00000103', 'B', '2024-07-08 00:00:00', '1.3.01', 4652.50, '   1', '   1', 0, '   1', 6, 'CF', '96', '20111222', NULL, NULL, NULL),
    (109, 'FP', '0001', '00000005', 'X', '2024-07-09 00:00:00', '1.3.01', 242, '   1', '   1', 0, '   1', NULL, '1', '80', '30712345678', NULL, NULL, NULL),
    (110, 'NC', '0001', '00000012', 'B', '2024-07-10 00:00:00', '1.3.01', 50, '   1', '   1', 0, '   1', 8, 'CF', '96', '20111222', NULL, NULL, NULL);

INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, DESCRIPCION, ENTREGADOMOSTRADOR, IDUNIDAD, CANTIDAD, PRECIO, IMPORTE, IMPORTE_S_IVA, ALICIVA, NRO_LOTE, NRO_SERIE, PORCDTO, IMPUESTOS, CONTROLADOPOR, CANTIDADUD, IDUNIDADBASE, EQUIV_UDBASE, CANTIDAD_ORIGEN, UD_PR, IMPORTE_UD) VALUES
    (108, 1, 'A001', NULL, 1.5, 'UN', 3, 100, 300, 100, 10.5, '|L1|L2|L3', '|2|0|1', 0, 0, 2, 3, 'UN', 1, NULL, 'UN', 100),
    (108, 2, 'A002', NULL, NULL, 'UN', 2, 1210, 2420, 1000, 21, 'D-100', NULL, 5, 0, 2, 2, 'UN', 1, 2, 'UN', 1210),
    (108, 3, 'B001', NULL, 0, 'UN', 1, 900, 900, 743.80, 21, 'D-100', '', 0, 0, 0, 1, 'UN', 1, NULL, 'UN', 900),
    (108, 4, 'A001', NULL, NULL, 'UN', 1, 1032.50, 1032.50, 853.31, 21, '|D-200', '|1', 0, 0, 2, 1, 'UN', 1, NULL, 'UN', 1032.50),
    (109, 1, 'A001', NULL, NULL, 'UN', 2, 100, 200, 100, 21, NULL, NULL, 0, 0, 0, 2, 'UN', 1, NULL, 'UN', 100),
    (110, 1, 'A002', NULL, NULL, 'UN', 1, 50, 50, 50, 0, '|L1|L2', '|1|1', 0, 0, 2, 1, 'UN', 1, NULL, 'UN', 50),
    (104, 1, 'A001', NULL, NULL, 'UN', 3, 1000, 3000, 826.45, 21, NULL, NULL, 0, 0, 0, 3, 'UN', 1, NULL, 'UN', 1000),
    (104, 2, 'A002', NULL, NULL, 'KG', 2.5, 1100, 2750, 909.09, 21, '|P1|P2', '|1|1.5', 0, 0, 2, 2.5, 'KG', 1, NULL, 'KG', 1100),
    (105, 1, 'A001', NULL, NULL, 'UN', 3, 1000, 3000, 826.45, 21, NULL, NULL, 0, 0, 0, 3, 'UN', 1, 3, 'UN', 1000);

INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES
    ('D-100', '24001IC04000123K', 'CHINA'),
    ('D-200', '24001IC04000456M', 'BRASIL');

UPDATE MA_ARTICULOS SET CODIGOARTPROVEEDOR = 'PRV-YM1' WHERE IDARTICULO = 'A001';
UPDATE MA_ARTICULOS SET CODIGOARTPROVEEDOR = 'PRV-AZ1' WHERE IDARTICULO = 'A002';

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'RobaIvaProforma', 'SI', NULL, 0);

-- Fiscal QR: two electronic invoices of letter A (pesos, dollars), the dollar rates, the company logo's
-- folder and the start of the ARCA picture.
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO, MONEDA, CODCPTEAFIP, CONDICIONIVA, DOCUMENTOTIPO, DOCUMENTONUMERO, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN, NOMBRE) VALUES
    (111, 'FC', '0001', '00000106', 'A', '2024-07-08 00:00:00', '1.3.01', 12100, '   1', '   1', 0, '   1', 1, 'RI', '80', '30-70987654-3', NULL, NULL, NULL, 'FERRETERIA DEL PUERTO SRL'),
    (112, 'FC', '0001', '00000107', 'A', '2024-07-09 00:00:00', '1.3.01', 1500.75, '   1', '   1', 0, '   2', 1, 'RI', '80', '30 70987654/3', NULL, NULL, NULL, 'FERRETERIA DEL PUERTO SRL');

INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, CANTIDAD, PRECIO, IMPORTE) VALUES
    (111, 1, 'A002', 10, 1000, 10000),
    (112, 1, 'A002', 1, 1240.29, 1240.29);

INSERT INTO MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE, CAE, VTO_CAE) VALUES
    ('FC', '000100000106A', '2024-07-08 00:00:00', '74281234500017', '2024-07-18 00:00:00'),
    ('FC', '000100000107A', '2024-07-09 00:00:00', '74291234500025', '2024-07-19 00:00:00');

INSERT INTO TA_COTIZACION (ID, FECHA_HORA, MONEDA2) VALUES
    (1, '2024-07-08 09:00:00', 905.5),
    (2, '2024-07-09 09:00:00', 910.25),
    (3, '2024-07-09 17:30:00', 912.75),
    (4, '2024-07-09 12:00:00', 911.123456),
    (5, '2024-07-10 09:00:00', 915);

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'RutaImagenes', 'imagenes', NULL, 0),
    ('DATOS', 'cfgFechaInicioeFacARCA', '01/12/2024', NULL, 0);

-- Send window: ADMIN mails through its own Gmail account, the other users through the company's server;
-- the passwords are enciphered with the demo key.
UPDATE TA_USUARIOS SET EMAIL_SERVER = 'Gmail', EMAIL_USUARIO = 'admin.demo.comercial@gmail.com',
    EMAIL_PASSWORD = 'WAf1uso6o7ee5bieHD6dV0Igh83rEB+z7erRtw+GoMBuIzMfce+cqWZ7', EMAIL_SERVEROTRO = NULL,
    EMAIL_DE = 'admin.demo.comercial@gmail.com' WHERE NOMBRE = 'ADMIN';

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'email_server', 'OTRO', NULL, 0),
    ('DATOS', 'email_usuario', 'caja@democomercial.com.ar', NULL, 0),
    ('DATOS', 'email_password', '6jYU51sq6IiB6XzHbXeINrs/vwWDqekuBDxQA63BgwJBHOVD2s5pYQ==', NULL, 0),
    ('DATOS', 'email_autenticacion', 'True', NULL, 0),
    ('DATOS', 'email_nombre', 'Demo Comercial - Caja', NULL, 0),
    ('DATOS', 'eMail_OtroServer', 'smtp.democomercial.com.ar', NULL, 0),
    ('DATOS', 'email_puerto', '587', NULL, 0),
    ('DATOS', 'eMail_Outlook', 'NO', NULL, 0),
    ('DATOS', 'GeneralinkPrespuesto', 'NO', NULL, 0);

INSERT INTO VT_E_MAIL (CUENTA, RAZONSOCIAL, CONTACTO, EMAIL) VALUES
    ('1', 'ALMACEN EL SOL', 'Marta Quiroga', 'compras@almacenelsol.com.ar'),
    ('2', 'DISTRIBUIDORA NORTE', 'Hugo Benitez', 'hbenitez@distnorte.com.ar'),
    ('3', 'ESTUDIO CONTABLE PAZ', 'Laura Paz', 'estudio@contablepaz.com.ar');

-- Voucher printing: the system of each voucher type (cash transfers are accounting vouchers; the stock types are
-- not in the demo, as the cash report lists every type), VAT conditions, stock movements, a purchase voucher, the
-- company address and voucher settings, and the report rows of invoice A (this demo station's own and the general
-- one) and of payment orders.
UPDATE TA_CPTE SET SISTEMA = 'CONTABLE' WHERE CODIGO = 'TRF';
UPDATE TA_CPTE SET SISTEMA = 'VENTAS' WHERE SISTEMA IS NULL AND CODIGO IN ('FC', 'NC', 'CB', 'CBCT', 'CBFP', 'PGFP');

INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES
    ('1', 'RESPONSABLE INSCRIPTO'),
    ('4', 'EXENTO'),
    ('5', 'CONSUMIDOR FINAL'),
    ('6', 'RESPONSABLE MONOTRIBUTO');

INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, IDARTICULO, CANTIDAD, DEPOSITO) VALUES
    ('STK5', '000100000077X', 0, '2024-07-08 00:00:00', 'A001', 10, '   1'),
    ('STK5', '000100000077X', 0, '2024-07-08 00:00:00', 'B001', 24, '   1'),
    ('IR', '000100000078X', 0, '2024-07-09 00:00:00', 'A002', 50, '   1');

INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, CUENTA, TOTAL) VALUES
    ('RMC', '000100000044A', 0, '2024-07-09 00:00:00', '2.1.01', 5000);

INSERT OR IGNORE INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'CPOSTAL', '2000', NULL, 0),
    ('DATOS', 'PROVINCIA', 'Santa Fe', NULL, 0),
    ('DATOS', 'TELEFONO', '0341-4401234', NULL, 0),
    ('DATOS', 'copias_efactura', '2', NULL, 0),
    ('DATOS', 'LEYENDACOMPROBANTES', 'Gracias por su compra', NULL, 0);

INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES
    ('CAJA01|OPERADOR|FC-A', 'FC-A-CAJA01', 'FC-A-CAJA01', 'FC-A-CAJA01', 'FC-A-CAJA01'),
    ('FC-A', 'FC-A', 'FC-A-DUPLICADO', NULL, NULL),
    ('OPG-X', 'OPG-X', NULL, NULL, NULL);

-- Contacts and the send log of the send window: address-book entries with and without a post, a contact of
-- an account with its link, and one logged send whose reply is awaited.
INSERT INTO VT_E_MAIL (CUENTA, RAZONSOCIAL, CONTACTO, CARGO, TELEFONO, EMAIL) VALUES
    ('7001', 'FERRETERIA LOS ANDES', 'Julio Vera', 'Jefe de compras', '341-5550101', 'jvera@ferrandes.com.ar'),
    ('7002', 'LIBRERIA CENTRAL', 'Ana Soria', NULL, '341-5550202', 'asoria@libcentral.com.ar');

INSERT INTO MA_CONTACTOS (IdContacto, Nombre_y_Apellido, Cargo, CELULAR, email) VALUES
    (7001, 'Rita Ocampo', 'Gerente', '341-5550303', 'rocampo@ocampohnos.com.ar');

INSERT INTO MA_CONTACTOS_CUENTAS (IDCONTACTO, CUENTA) VALUES (7001, '7003');

INSERT INTO MA_EMAILMOV (ID, De, Para, Asunto, mensaje, Adjunto, CodigoActivador, FechaHora, Usuario, TC,
                         idcomprobante, status, Cuenta, CuentaEmail, Tipo, uidl) VALUES
    (7001, 'ventas@demo.example', 'jvera@ferrandes.com.ar', 'Presupuesto', 'Adjuntamos el presupuesto.', '', '',
     '2024-03-14 11:20:00', 'ANA', '', '', 'OK', '7001', 'ventas@demo.example', 'E', 'demo-7001');

-- Receipt forms: the collection types that print on the receipt form.
INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES
    ('CBCT-X', 'CB-X', NULL, NULL, NULL),
    ('CBFP-X', 'CB-X', NULL, NULL, NULL);

-- Code-search quick insert: conditions, motives whose accounting rows are the template of new ones, maintenance jobs'
-- accounts and countries with right-aligned codes.
UPDATE V_MA_MANTENIMIENTOS SET CUENTA = '1.1.01' WHERE CODIGO = 'M01';

INSERT INTO V_TA_Cpra_Vta (IDCOND_CPRA_VTA, DESCRIPCION, CantidadDias, HabilitadoPara, DtoMaximo, FechaHora_Grabacion) VALUES
    ('   1', 'CONTADO', 0, 'VC', 0, '2024-07-01 00:00:00'),
    ('   2', 'CUENTA CORRIENTE 30 DIAS', 30, 'VC', 10, '2024-07-01 00:00:00');

INSERT INTO V_TA_MotivoVta (IDMotivoVta, DESCRIPCION) VALUES
    ('   1', 'VENTA DE MERCADERIA'),
    ('   2', 'VENTA DE SERVICIOS');

INSERT INTO V_TA_MotivoCpra (IDMotivoCpra, DESCRIPCION) VALUES
    ('   1', 'COMPRA DE MERCADERIA');

INSERT INTO V_TA_Input_Ventas (IdMotivoVta, CondIva, Repuestos, Servicios, Otros, V_DFI_CTAVTA, V_DFI_IMPINT, V_DFI_PERCIB, V_DFI_PERCIVA, V_DFI_PERCGAN, V_DFI_DESCUENTO, C_CFI_CTACPRA, C_CFI_IMPINT, C_CFI_PERCIB, C_CFI_PERCIVA, C_CFI_PERCGAN, C_CFI_DESCUENTO, PG_DESCUENTO, PG_RETGAN, PG_RETIB, PG_RETIVA, PG_ANTICIPOS, CB_DESCUENTO, CB_RETGAN, CB_RETIB, CB_RETIVA, CB_ANTICIPOS, DFI_IVARI, DFI_IVARNI, COSTO_MERCADERIA, V_DFI_IMPITC) VALUES
    ('   1', '   1', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29'),
    ('   1', '   2', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29'),
    ('   1', '   3', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29'),
    ('   1', '   4', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29'),
    ('   1', '   5', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29'),
    ('   1', '   6', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29'),
    ('   1', '   7', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29'),
    ('   1', '   8', '4.1.01', '4.1.02', NULL, '4.1.04', '4.1.05', '4.1.06', '4.1.07', '4.1.08', '4.1.09', '4.1.10', '4.1.11', '4.1.12', '4.1.13', '4.1.14', '4.1.15', '4.1.16', '4.1.17', '4.1.18', '4.1.19', '4.1.20', '4.1.21', '4.1.22', '4.1.23', '4.1.24', '4.1.25', '4.1.26', '4.1.27', '4.1.28', '4.1.29');

INSERT INTO V_TA_Input_Compras (IdMotivoCpra, CondIva, Repuestos, Servicios, Otros, V_DFI_CTAVTA, V_DFI_IMPINT, V_DFI_PERCIB, V_DFI_PERCIVA, V_DFI_PERCGAN, V_DFI_DESCUENTO, C_CFI_CTACPRA, C_CFI_IMPINT, C_CFI_PERCIB, C_CFI_PERCIVA, C_CFI_PERCGAN, C_CFI_DESCUENTO, PG_DESCUENTO, PG_RETGAN, PG_RETIB, PG_RETIVA, PG_ANTICIPOS, CB_DESCUENTO, CB_RETGAN, CB_RETIB, CB_RETIVA, CB_ANTICIPOS, CFI_IVARI, CFI_IVARNI, C_CFI_IMPITC, CFI_IVARI1, CFI_IVARI2) VALUES
    ('   1', '   1', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30'),
    ('   1', '   2', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30'),
    ('   1', '   3', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30'),
    ('   1', '   4', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30'),
    ('   1', '   5', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30'),
    ('   1', '   6', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30'),
    ('   1', '   7', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30'),
    ('   1', '   8', '5.1.01', '5.1.02', NULL, '5.1.04', '5.1.05', '5.1.06', '5.1.07', '5.1.08', '5.1.09', '5.1.10', '5.1.11', '5.1.12', '5.1.13', '5.1.14', '5.1.15', '5.1.16', '5.1.17', '5.1.18', '5.1.19', '5.1.20', '5.1.21', '5.1.22', '5.1.23', '5.1.24', '5.1.25', '5.1.26', '5.1.27', '5.1.28', '5.1.29', '5.1.30');

INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES
    ('   7', 'ARGENTINA'),
    ('  12', 'URUGUAY'),
    ('1500', 'PARAGUAY');

-- Voucher task, work-log and other-concept lines: the work order's tasks (one with an RTF additional description,
-- one whose description holds an apostrophe), a task of the A invoice, the work log of a task the work order has
-- no line for, freight on the A and B invoices (one with its trip) and the zero-amount setting (no hour separator:
-- hours print as hh:mm).
INSERT INTO V_MV_CPTETAREAS (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, DESCRIPCIONADICIONAL, HORAS, VALORHORA, TOTAL, VALORHORA_S_IVA) VALUES
    (3001, 'OT', '000100000050X', 0, 'T1', ' Calibracion de la celda de carga ', '  {\rtf1\ansi\deff0 Se reemplaz\f3 el cable y se calibr\f3 con pesas patr\f3n.\par Pr\f3xima revisi\f3n en 6 meses.}', 125, 12000, 25000, 9917.36),
    (3002, 'OT', '000100000050X', 0, 'T2', 'Limpieza del plato d''acero', 'Sin observaciones', 30, 12000, 6000, 9917.36),
    (3003, 'FC', '000100000102A', 0, 'T4', 'Instalacion en el local', NULL, 60, 10000, 10000, 8264.46);

INSERT INTO V_MV_DIARIOS (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, FECHA, DESCRIPCION, OBSERVACIONES, MINUTOS) VALUES
    (3001, 'OT', '000100000050X', 0, 'T3', '2024-07-03 09:00:00', 'Diagnostico', '   ', 45),
    (3002, 'OT', '000100000050X', 0, 'T3', '2024-07-03 10:00:00', ' Ajuste de nivel ', 'El cliente pidio revisar el visor', 20),
    (3003, 'OT', '000100000050X', 0, 'T3', '2024-07-04 11:30:00', 'Prueba de carga', 'Marca 10 kg con la pesa d''origen', 125),
    (3004, 'OT', '000100000050X', 0, 'T1', '2024-07-04 12:00:00', 'Calibracion', 'Registrada en la tarea', 15);

INSERT INTO V_MV_CPTE_OBSERV (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, IMPORTE, IMPORTE_S_IVA, FECHAVJ, NROVIAJE) VALUES
    (3001, 'FC', '000100000101B', 0, 'OC', 'Flete hasta el deposito', 1210, 1000, NULL, NULL),
    (3002, 'FC', '000100000102A', 0, 'OC', ' Flete a O''Higgins ', 2420, 2000, '2024-07-02 00:00:00', 4471),
    (3003, 'FC', '000100000102A', 0, 'OC', 'Seguro de carga', 121, 100, '2024-07-02 14:30:00', NULL);

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'IgnoraImportesCeroEnOC', 'SI', NULL, 0);

-- Cash report sales detail: May 2024 vouchers with item lines on the main unit and desk and on the desk without unit,
-- and a credit note that gives one article back.
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO, MONEDA) VALUES
    (2000, 'FC', '0001', '00002000', 'B', '2024-05-02 00:00:00', '1.3.01', 5000, '   1', '   1', 0, '   1'),
    (2001, 'FC', '0001', '00002001', 'B', '2024-05-15 00:00:00', '1.3.01', 2900, '   1', '   1', 0, '   1'),
    (2002, 'FC', '0003', '00002002', 'B', '2024-05-14 00:00:00', '1.3.01', 900, '', '   3', 0, '   1'),
    (2003, 'NC', '0001', '00002003', 'B', '2024-05-20 00:00:00', '1.3.01', 900, '   1', '   1', 0, '   1');

INSERT INTO MV_CPTEINSUMOS (IDCOMPROBANTE, RENGLON, IDARTICULO, CANTIDAD, PRECIO, IMPORTE) VALUES
    (2000, 1, 'A001', 2, 2500, 5000),
    (2001, 1, 'A002', 1, 1100, 1100),
    (2001, 2, 'B001', 2, 900, 1800),
    (2002, 1, 'B001', 1, 900, 900),
    (2003, 1, 'B001', 1, 900, 900);

-- Voucher printer settings: invoice A on this demo station's printer and on the general one, orders to the kitchen
-- order printer, order notes printed selectively; the article categories and the category printer of order notes.
INSERT INTO TA_CONFIG_IMP_CPTE (ID, TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) VALUES
    (8001, 'FC', 'A', 'CAJA01|OPERADOR', 'Caja 1|USB001', '0', '0', 'Impresora'),
    (8002, 'FC', 'A', NULL, 'Facturacion|LPT1', '1', '0', 'Pantalla'),
    (8003, 'PE', 'X', NULL, NULL, '1', '0', 'Comandera : Cocina'),
    (8004, 'NP', 'X', NULL, NULL, '1', '0', 'Selectivo');

UPDATE MA_ARTICULOS SET IDRUBRO = '0001' WHERE IDARTICULO = 'A001';
UPDATE MA_ARTICULOS SET IDRUBRO = '0002' WHERE IDARTICULO = 'A002';
UPDATE MA_ARTICULOS SET IDRUBRO = '0003' WHERE IDARTICULO = 'B001';

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'NPS_IMPRESION_1', 'Cocina|LPT3', '0001,0002|1', 0);

-- Publishing and the budget link: the customer's folder code on the web server, the back office's database
-- number, a budget already published for an account, and a budget voucher with its report.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES
    ('DATOS', 'FTP_CODIGOCTA', 'C9001', NULL, 0),
    ('DATOS', 'DATABASE_ID_WEB', '106', NULL, 0);
INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES
    ('PR-X', 'PR-X', NULL, NULL, NULL);
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO, MONEDA) VALUES
    (9001, 'PR', '0001', '00009001', 'X', '2023-01-10 00:00:00', '1.3.01', 1500, '   1', '   1', 0, '   1');
INSERT INTO MA_CUENTAS_ARCHIVOS_RELACIONADOS (ID, CUENTA, RUTA_ARCHIVO, OBSERVACIONES, EsPresupuesto, NroPresupuesto) VALUES
    (9001, '1.3.01', '000100009000X.PDF', '000100009000X.PDF', '1', '000100009000X');

-- The chat sending window's contact look-up: a second contact of account 7003, with a fixed phone only.
INSERT INTO MA_CONTACTOS (IdContacto, Nombre_y_Apellido, Cargo, CELULAR, Telefono) VALUES
    (10001, 'Hugo Ocampo', 'Encargado de deposito', '', '4444-5555');
INSERT INTO MA_CONTACTOS_CUENTAS (IDCONTACTO, CUENTA) VALUES (10001, '7003');

-- Voucher mail: templates (payment orders sent without confirmation, sales vouchers checked first, an inactive
-- one), the accounts' own addresses, the supplier's contacts for payment mails, a customer's WhatsApp number,
-- and a payment order whose supplier line keeps a VAT withholding, with the certificate forms.
INSERT INTO V_MA_EMAIL (ID, CodigoActivador, Baja, SinConfirmacion, De, Para, Asunto, mensaje) VALUES
    (11001, 'OPG', 0, 1, 'pagos@demo.example', 'proveedores@demo.example', 'Orden de pago ',
     'Adjuntamos la orden de pago y sus certificados.'),
    (11002, 'FC,NC,ND', 0, NULL, 'ventas@demo.example', 'clientes@demo.example', 'Comprobante ', NULL),
    (11003, 'OT', 1, 0, 'taller@demo.example', 'taller@demo.example', 'Orden de trabajo ', 'Dada de baja');
INSERT INTO MA_CUENTASADIC (CODIGO, Mail) VALUES
    ('2.1.01', 'pagos@molinoslitoral.com.ar;'),
    ('1.3.01', 'administracion@gomezhnos.com.ar');
INSERT INTO MA_CONTACTOS (IdContacto, Nombre_y_Apellido, Cargo, email, CuentaRel, mailPGCB, MAILOT, MAILOC) VALUES
    (11001, 'Elsa Molina', 'Tesoreria', 'tesoreria@molinoslitoral.com.ar', '2.1.01', 1, 0, 1),
    (11002, 'Hugo Lenz', 'Cobranzas', 'cobranzas@molinoslitoral.com.ar', '2.1.01', 1, 1, NULL),
    (11003, 'Nora Paz', 'Taller', 'taller@gomezhnos.com.ar', '1.3.01', 0, 1, 0);
UPDATE VT_CLIENTES SET FAX = '5493414551234' WHERE CODIGO = 'C001';
INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, UNEGOCIO, IDCAJA, IDCOMPLEMENTO, MONEDA) VALUES
    (11001, 'OPG', '0001', '00011001', 'X', '2019-03-11 00:00:00', '2.1.01', 10000, '   1', '   1', 0, '   1');
INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, MES_OPERATIVO, FECHA, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], IMPORTE, USUARIO_LOGEADO, MONEDA, COTIZACION, DETALLE, UNEGOCIO, CONFIDENCIAL, LIVA_Ret_IBtos, LIVA_Ret_Ganancias, LIVA_Ret_Perc) VALUES
    (11001, 1, '2.1.01', 201903, '2019-03-11 00:00:00', 'OPG', '0001', '00011001', 'X', 'D', 10000, 'ANA', '1', 1, 'Pago a Molinos del Litoral', '   1', 0, 0, NULL, 525),
    (11001, 2, '1.1.06', 201903, '2019-03-11 00:00:00', 'OPG', '0001', '00011001', 'X', 'H', 10000, 'ANA', '1', 1, 'Pago a Molinos del Litoral', '   1', 0, NULL, NULL, NULL);
INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES
    ('RETIVA', 'RETIVA', NULL, NULL, NULL),
    ('RETIBR', 'RETIBR', NULL, NULL, NULL),
    ('RETIGAN', 'RETIGAN', NULL, NULL, NULL);
