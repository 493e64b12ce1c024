#pragma once

namespace tavo::editor
{
// Held while the editor itself brings a modulator card into view (a route it just wrote shows its
// source's card). The panel reports every reveal as a source focus; such a focus must not move the
// dock away from the route the editor is showing. Message thread only; nests.
class EditorCardReveal
{
public:
    EditorCardReveal() noexcept { ++depth(); }
    ~EditorCardReveal() noexcept { --depth(); }

    static bool isActive() noexcept { return depth() > 0; }

    EditorCardReveal (const EditorCardReveal&) = delete;
    EditorCardReveal& operator= (const EditorCardReveal&) = delete;

private:
    static int& depth() noexcept
    {
        static int nesting = 0;
        return nesting;
    }
};
} // namespace tavo::editor
