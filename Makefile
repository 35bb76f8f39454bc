# The two entry points: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test build package deps bench sanitize sanitize-ci fuzz format clean web web-serve web-test

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game, the tools that make its assets, the assets.
# CP=1 also starts the local cross-promotion server, so the main screen plays its videos.
play: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target longtoss $(if $(CP),cpserver)
	CP=$(CP) bash scripts/play $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web-test; \
	else echo "web build and tests skipped: Emscripten is missing (scripts/install-deps installs it)"; fi

# The Debian package (CPack): $(BUILD)/longtoss_<version>_amd64.deb.
package: build
	cmake --build $(BUILD) --target package

bench: build
	bash scripts/run-bench $(BUILD)

sanitize: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLT_SANITIZE=ON -DLT_BUILD_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) --timeout 900

# CI's sanitizer run: only the engine and game suites (the render tests' GL driver keeps its
# allocations, which the leak check would report), and only what they need is built.
sanitize-ci: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLT_SANITIZE=ON -DLT_BUILD_BENCH=OFF
	cmake --build build-asan -j $(JOBS) --target engine_tests platform_tests game_tests lt_assets
	cd build-asan && UBSAN_OPTIONS=print_stacktrace=1 ctest -L '^(engine|platform|game)$$' --output-on-failure -j $(JOBS) --timeout 900

# The browser build (platform/web/README.md): build-web/, and a loopback server for it.
WEB ?= build-web
web: deps
	JOBS=$(JOBS) bash scripts/build-web $(WEB)

web-test: web
	bash scripts/web-test $(WEB)

web-serve: web
	node platform/web/serve.mjs $(WEB)

fuzz: deps
	bash scripts/fuzz-smoke

format:
	find app game platform engine tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WEB)
