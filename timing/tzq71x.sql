-- The database shipped beside the program: every table the program reads or
-- writes, and the built-in resolutions. Built into tzq71x.db at build time.
--
-- Resolution columns are texts (the program orders some lists by the text of
-- h_pix); port and input ids are integers; scene numbers are integers so the
-- scene lists come out in numeric order, and a scene has one row per screen.
--
-- Built-in rows are standard VESA DMT and CEA-861 timings; the rows that the
-- 4K input tables also hold carry the same porches, syncs, totals and
-- polarities as those tables.

BEGIN TRANSACTION;

CREATE TABLE res_info (
  h_pix TEXT, v_pix TEXT, update_hz TEXT, h_active_pix TEXT, v_active_pix TEXT,
  h_front_pix TEXT, v_front_pix TEXT, h_sysc_width_pix TEXT, v_sysc_width_pix TEXT,
  h_total TEXT, v_total TEXT, h_pol TEXT, v_pol TEXT, pix_clock TEXT);
CREATE TABLE new_add_output_res_info (
  h_pix TEXT, v_pix TEXT, update_hz TEXT, h_active_pix TEXT, v_active_pix TEXT,
  h_front_pix TEXT, v_front_pix TEXT, h_sysc_width_pix TEXT, v_sysc_width_pix TEXT,
  h_total TEXT, v_total TEXT, h_pol TEXT, v_pol TEXT, pix_clock TEXT);
CREATE TABLE input_default_res_info (
  h_pix TEXT, v_pix TEXT, update_hz TEXT, h_active_pix TEXT, v_active_pix TEXT,
  h_front_pix TEXT, v_front_pix TEXT, h_sysc_width_pix TEXT, v_sysc_width_pix TEXT,
  h_total TEXT, v_total TEXT, h_pol TEXT, v_pol TEXT, pix_clock TEXT);
CREATE TABLE new_add_input_res_info (
  h_pix TEXT, v_pix TEXT, update_hz TEXT, h_active_pix TEXT, v_active_pix TEXT,
  h_front_pix TEXT, v_front_pix TEXT, h_sysc_width_pix TEXT, v_sysc_width_pix TEXT,
  h_total TEXT, v_total TEXT, h_pol TEXT, v_pol TEXT, pix_clock TEXT);

CREATE TABLE output_info (name TEXT, port_id INTEGER, in_use INTEGER);
CREATE TABLE input_info (input_id INTEGER, input_name TEXT);
CREATE TABLE scene (
  scene_id INTEGER, scene_name TEXT, run_time TEXT, remain_time TEXT, screen TEXT,
  PRIMARY KEY (scene_id, screen));

-- Output resolutions (seven rows; the layout pages count on that number).
--                     h     v      Hz    h act   v act   h fp  v fp  h sync v sync h tot   v tot   h pol v pol MHz
INSERT INTO res_info VALUES
  ('1024', '768',  '60', '1024', '768',  '24',  '3', '136', '6', '1344', '806',  '0', '0', '65.0000'),
  ('1280', '720',  '60', '1280', '720',  '110', '5', '40',  '5', '1650', '750',  '1', '1', '74.2500'),
  ('1280', '800',  '60', '1280', '800',  '72',  '3', '128', '6', '1680', '831',  '0', '1', '83.5000'),
  ('1280', '1024', '60', '1280', '1024', '48',  '1', '112', '3', '1688', '1066', '1', '1', '108.0000'),
  ('1400', '1050', '60', '1400', '1050', '88',  '3', '144', '4', '1864', '1089', '0', '1', '121.7500'),
  ('1920', '1080', '60', '1920', '1080', '88',  '4', '44',  '5', '2200', '1125', '1', '1', '148.5000'),
  ('1920', '1200', '60', '1920', '1200', '136', '3', '200', '6', '2592', '1245', '0', '1', '193.2500');

-- Input resolutions (eleven rows, one per width: the list orders by width
-- alone).
INSERT INTO input_default_res_info VALUES
  ('640',  '480',  '60', '640',  '480',  '16',  '10', '96',  '2',  '800',  '525',  '0', '0', '25.1750'),
  ('800',  '600',  '60', '800',  '600',  '40',  '1',  '128', '4',  '1056', '628',  '1', '1', '40.0000'),
  ('1024', '768',  '60', '1024', '768',  '24',  '3',  '136', '6',  '1344', '806',  '0', '0', '65.0000'),
  ('1280', '720',  '60', '1280', '720',  '110', '5',  '40',  '5',  '1650', '750',  '1', '1', '74.2500'),
  ('1366', '768',  '60', '1366', '768',  '70',  '3',  '143', '3',  '1792', '798',  '1', '1', '85.5000'),
  ('1440', '900',  '60', '1440', '900',  '80',  '3',  '152', '6',  '1904', '934',  '0', '1', '106.5000'),
  ('1600', '1200', '60', '1600', '1200', '64',  '1',  '192', '3',  '2160', '1250', '1', '1', '162.0000'),
  ('1680', '1050', '60', '1680', '1050', '104', '3',  '176', '6',  '2240', '1089', '0', '1', '146.2500'),
  ('1920', '1080', '60', '1920', '1080', '88',  '4',  '44',  '5',  '2200', '1125', '1', '1', '148.5000'),
  ('2560', '1440', '60', '2560', '1440', '48',  '3',  '32',  '5',  '2720', '1481', '0', '0', '241.5000'),
  ('3840', '2160', '30', '3840', '2160', '176', '8',  '88',  '10', '4400', '2250', '0', '0', '297.0000');

COMMIT;
