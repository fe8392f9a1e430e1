#pragma once
// The scratch demo: a scratch card seen through an orthographic camera (size 5, made for an
// 800 x 600 screen), its prize picture under two silver foils that the finger scratches away
// with a 16 x 16 round brush, a 4 x 3 grid of check points over the foils and the level
// script that shows "STAGE DONE" once three quarters of them are passed over.

namespace eng {
class Engine;
}

namespace content {
class ContentStore;

void BuildScratchDemo(eng::Engine& e, ContentStore& store);

}  // namespace content
