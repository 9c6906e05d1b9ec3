#pragma once

// The debug-log lines of the drawing layer, in one place so that tests compare the same texts.
namespace Drawing::Messages {

inline constexpr const char* kFileNotFound = "ファイルが見つかりません。(%s)";
// A file that is there but holds no picture the decoder reads (damaged, cut short, another format).
inline constexpr const char* kFileUnreadable = "画像ファイルを読み込めません。(%s)";
inline constexpr const char* kLoadTextureFailed = "TextureException: load texture failed.";
inline constexpr const char* kLoadBackbufferFailed = "TextureException: load backbuffer texture failed.";
inline constexpr const char* kCreateTextureFailed = "Texture: create texture failed.(not D3D_OK)\n";
inline constexpr const char* kCreateTextureOutOfMemory = "Texture: create texture failed.(E_OUTOFMEMORY)\n";
inline constexpr const char* kBoardVertexFailed = "TextureBoard: create vertex failed.\n";
inline constexpr const char* kBoardExistsVertex = "TextureBoard: exists vertex.\n";
inline constexpr const char* kBoardExistsTexture = "TextureBoard: exists texture.\n";
inline constexpr const char* kBoardNullTexture = "TextureBoard: set texture failed.(null texture)\n";
inline constexpr const char* kDestroyUnknownBoard = "TextureBoardManager: destroy board not held.\n";
inline constexpr const char* kRenderTargetFailed = "RenderTarget: create texture failed.(not D3D_OK)\n";
inline constexpr const char* kScreenVertexFailed = "Screen: create vertex failed.\n";
inline constexpr const char* kNoFullScreen = "フルスクリーン化できません";
inline constexpr const char* kResetOther = "reset:other result\n";
inline constexpr const char* kMovieLoadFailed = "ムービーファイルの読み込みに失敗しました。(%s)";

}  // namespace Drawing::Messages
