-- Which effects the story waits for (isexchange), saves with a game (issave) and leaves out while the
-- player skips text (isskip). The Start and End names of the four screen exchanges are what scripts
-- wait for; the plain freeze frame '場面転換' is not listed as one: it never completes by itself, so a
-- script waiting for it would wait until the clear command.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('場面転換', 0, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('フェードイン開始', 0, 1, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('フェードイン終了', 0, 1, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('フェードアウト開始', 0, 1, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('フェードアウト終了', 0, 1, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('ゆっくり暗転', 0, 1, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('ゆっくり暗転終了', 0, 1, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('フェード開始左から', 0, 1, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('フェード終了左から', 0, 1, 0);
-- Overlays that stay on screen are saved; flashes, shakes and strikes are dropped while skipping.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('ぼかし', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('薄暗く', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('雨', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('夢世界', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('黒い霧', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('回想', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('下火', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('空光る', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('画面色フラッシュ', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('画面フラッシュ白', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('画面振動', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('キャラ振動', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('キャラ一回振動', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('攻撃ヒット殴る', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('斬撃', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('キャラ1回振動縦', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('横揺れ', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('縦揺れ', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('個別横揺れ', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('個別縦揺れ', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('前揺れ', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('一閃', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('血しぶき', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('カラス出現', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('突き', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('斬戟', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('剣戟', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('煙', 0, 0, 1);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('血痕', 0, 0, 1);
-- What stays until the clear command: the floating of a picture and the focus lines.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('浮遊', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('集中線', 1, 0, 0);
-- The red blink and the silhouettes stay until the clear command; a character's glow is a flash.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('赤く点滅', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('シルエット', 1, 0, 0);
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('キャラ光る', 0, 0, 1);
-- The background fade is never skipped: a skipped fade would leave its backgrounds as they were.
INSERT INTO effect (name, issave, isexchange, isskip) VALUES ('背景フェード', 0, 0, 0);
