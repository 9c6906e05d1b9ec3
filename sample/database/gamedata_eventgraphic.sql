-- The event graphic of the star ending as its viewer shows it: the night sky with the shooting star's
-- full-screen layer over it (one display), and two regions that speak: the shooting star, and the sky
-- around the hill.
INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order, x, y, width, height)
    VALUES ('ev_starlight', 'ev_starlight.png', 0, 0, 0, 1024, 576);
INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order, x, y, width, height)
    VALUES ('ev_starlight', 'ev_shootingstar.png', 0, 0, 0, 1024, 576);

INSERT INTO eventgraphicclick_rect (event_name, x, y, width, height, voice, display_order)
    VALUES ('ev_starlight', 760, 40, 160, 96, 'Fenna_004', 0);
INSERT INTO eventgraphicclick_rect (event_name, x, y, width, height, voice, display_order)
    VALUES ('ev_starlight', 80, 40, 560, 260, 'Fenna_005', 0);
