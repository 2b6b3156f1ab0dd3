// The translation unit that carries the tree's precompiled header.
