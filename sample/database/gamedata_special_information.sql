-- The information page's links: the SP_Information button, what it opens (a web page, or a document
-- of the game folder) and its box as the hit polygon.
INSERT INTO special_information (name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES ('info_web', 'https://fennafenna.example/', 332, 160, 692, 160, 692, 220, 332, 220);
INSERT INTO special_information (name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES ('info_support', 'https://fennafenna.example/support/', 332, 248, 692, 248, 692, 308, 332, 308);
INSERT INTO special_information (name, target, x1, y1, x2, y2, x3, y3, x4, y4)
    VALUES ('info_manual', 'Manual\manual.html', 332, 336, 692, 336, 692, 396, 332, 396);
