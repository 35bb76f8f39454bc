// The floor of a frame on this machine's GL: an SDL2 window with a GL 3.3 core context (the
// driver the game's benchmarks use, offscreen unless SDL_VIDEODRIVER says otherwise) that only
// clears, presents and waits for the GPU. Nothing of the game or the engine is linked, so its
// peak memory is what any windowed GL program here starts from. With --triangle it also links
// one trivial shader program and draws one triangle a frame: what the driver costs as soon as
// anything at all is drawn (its shader compiler and the code it generates).
//   floor_frame WxH [FRAMES] [--triangle]   prints the frame's p50/p95 in ms and the peak RSS in MB
#include <SDL.h>
#include <SDL_opengl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
using FinishFn = void (*)();

// The one triangle of --triangle, through the GL 3.3 entry points it needs.
struct Triangle {
    GLuint program = 0, vao = 0;
    void (*useProgram)(GLuint) = nullptr;
    void (*bindVertexArray)(GLuint) = nullptr;
    void (*drawArrays)(GLenum, GLint, GLsizei) = nullptr;

    bool Make() {
        auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        auto createShader = reinterpret_cast<GLuint (*)(GLenum)>(get("glCreateShader"));
        auto shaderSource = reinterpret_cast<void (*)(GLuint, GLsizei, const char* const*, const GLint*)>(
            get("glShaderSource"));
        auto compileShader = reinterpret_cast<void (*)(GLuint)>(get("glCompileShader"));
        auto createProgram = reinterpret_cast<GLuint (*)()>(get("glCreateProgram"));
        auto attachShader = reinterpret_cast<void (*)(GLuint, GLuint)>(get("glAttachShader"));
        auto linkProgram = reinterpret_cast<void (*)(GLuint)>(get("glLinkProgram"));
        auto genVertexArrays = reinterpret_cast<void (*)(GLsizei, GLuint*)>(get("glGenVertexArrays"));
        useProgram = reinterpret_cast<void (*)(GLuint)>(get("glUseProgram"));
        bindVertexArray = reinterpret_cast<void (*)(GLuint)>(get("glBindVertexArray"));
        drawArrays = reinterpret_cast<void (*)(GLenum, GLint, GLsizei)>(get("glDrawArrays"));
        if (!createShader || !shaderSource || !compileShader || !createProgram || !attachShader ||
            !linkProgram || !genVertexArrays || !useProgram || !bindVertexArray || !drawArrays)
            return false;
        const char* vs =
            "#version 330 core\nvoid main() { vec2 p = vec2(gl_VertexID % 2, gl_VertexID / 2);"
            " gl_Position = vec4(p - 0.5, 0.0, 1.0); }\n";
        const char* fs = "#version 330 core\nout vec4 c; void main() { c = vec4(1.0, 0.5, 0.2, 1.0); }\n";
        program = createProgram();
        for (auto [type, src] :
             {std::pair{GLenum(GL_VERTEX_SHADER), vs}, std::pair{GLenum(GL_FRAGMENT_SHADER), fs}}) {
            const GLuint shader = createShader(type);
            shaderSource(shader, 1, &src, nullptr);
            compileShader(shader);
            attachShader(program, shader);
        }
        linkProgram(program);
        genVertexArrays(1, &vao);
        return true;
    }
    void Draw() const {
        useProgram(program);
        bindVertexArray(vao);
        drawArrays(GL_TRIANGLES, 0, 3);
    }
};

int Fail(const char* what) {
    std::fprintf(stderr, "floor_frame: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960, frames = 600;
    bool triangle = false;
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--triangle") == 0)
            triangle = true;
        else
            args.push_back(argv[i]);
    if (!args.empty() && std::sscanf(args[0], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: floor_frame WxH [FRAMES] [--triangle]\n");
        return 2;
    }
    if (args.size() > 1) frames = std::max(10, std::atoi(args[1]));
    width = std::clamp(width, 64, 8192);
    height = std::clamp(height, 64, 8192);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL);
    if (!window) return Fail("SDL_CreateWindow");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return Fail("SDL_GL_CreateContext");
    SDL_GL_SetSwapInterval(0);
    auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
    if (!clearColor || !clear || !finish) return Fail("GL entry points");
    Triangle tri;
    if (triangle && !tri.Make()) return Fail("GL 3.3 entry points");

    std::vector<double> ms;
    ms.reserve(size_t(frames));
    for (int i = 0; i < frames + 30; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        clearColor(0.5f, 0.7f, 0.9f, 1.0f);
        clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (triangle) tri.Draw();
        SDL_GL_SwapWindow(window);
        finish();
        const double t =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (i >= 30) ms.push_back(t);  // the first frames warm the driver up
    }
    std::sort(ms.begin(), ms.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("floor%s %dx%d: frames %d p50_ms %.3f p95_ms %.3f peak_rss_mb %.1f\n",
                triangle ? "+triangle" : "", width, height, frames, ms[ms.size() / 2],
                ms[size_t(0.95 * double(ms.size() - 1))], double(usage.ru_maxrss) / 1024.0);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
