-- The CG gallery: its entries in gallery order (two pages of ten; the star ending's picture, third, is
-- with the story's rows), each also the system variable that records whether the story has shown it.
-- "complete" opens once every picture has been seen, the bonus picture "FF_00_02" once every other entry
-- has.
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_morning', 0, 1);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_classroom', 0, 2);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_park', 0, 4);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_library', 0, 5);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_window', 0, 6);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_hilltop', 0, 7);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_promise', 0, 8);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_lantern', 0, 9);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('ev_festival', 0, 10);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('complete', 0, 11);
INSERT INTO special_eventgraphic (event_name, is_movie, "order") VALUES ('FF_00_02', 0, 12);

-- The variables of the pictures (the rewards' are with the other system variables).
INSERT INTO systemvariable (name, value) VALUES ('ev_morning', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_classroom', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_park', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_library', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_window', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_hilltop', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_promise', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_lantern', 0);
INSERT INTO systemvariable (name, value) VALUES ('ev_festival', 0);

-- The star ending's second display in the gallery's viewer: the wish, with its own voice. The story
-- shows the first display only.
INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order, x, y, width, height)
    VALUES ('ev_starlight', 'ev_starlight_wish.png', 1, 0, 0, 1024, 576);
INSERT INTO eventgraphicclick_rect (event_name, x, y, width, height, voice, display_order)
    VALUES ('ev_starlight', 380, 200, 300, 300, 'Fenna_007', 1);

-- The bonus picture, the gallery's reward.
INSERT INTO eventgraphicclick_info (eventname, imagefile, display_order, x, y, width, height)
    VALUES ('FF_00_02', 'ev_thanks.png', 0, 0, 0, 1024, 576);
