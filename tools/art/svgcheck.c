/* Loads every SVG of assets/textures through SDL2_image exactly as the game
 * does (IMG_Load -> nanosvg), writes one PNG per picture and a few contact
 * sheets that composite the overlays the way the scenes place them.
 *
 *   gcc svgcheck.c -o svgcheck $(pkg-config --cflags --libs sdl2 SDL2_image)
 *   ./svgcheck <assets/textures> <out dir>
 */
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

/* Set in main from the arguments before anything loads or saves; load and walk read under g_root,
   while walk and save write under g_out. */
static const char *g_root;
static const char *g_out;
/* g_fail counts failed loads, so one broken picture adds one in the scan and one more each time a
   sheet asks for it; g_count counts just the scan's successes. */
static int g_fail = 0, g_count = 0;
static long g_bytes = 0;

/* Takes a path under g_root without its extension and returns a new surface the caller must free,
   or NULL after counting the failure. */
static SDL_Surface *load(const char *rel) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s.svg", g_root, rel);
    SDL_Surface *s = IMG_Load(path);
    if (!s) {
        fprintf(stderr, "MISSING/FAILED %s: %s\n", rel, IMG_GetError());
        g_fail++;
        return NULL;
    }
    /* blit and shrink read pixels as 32-bit ARGB values, so whatever format the decoder returned
       is converted here first. */
    SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
    return c;
}

static SDL_Surface *sheet(int w, int h) {
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    /* SDL_MapRGB gives full alpha in a format that has an alpha channel, so the sheet starts
       opaque and stays opaque under whatever blit lays on it. */
    SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 0xe6, 0xdf, 0xee));
    return s;
}

/* Exact "source over" blend (what a GPU renderer does), clipped to dst. */
static void blit(SDL_Surface *src, SDL_Surface *dst, int x, int y) {
    /* load returns NULL for a missing picture; leaving here lets the rest of a sheet still be
       drawn. */
    if (!src) return;
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int j = 0; j < src->h; j++) {
        int dy = y + j;
        if (dy < 0 || dy >= dst->h) continue;
        /* Pitch is a row's length in bytes and may exceed four times the width, so rows are
           stepped through a byte pointer before the cast. */
        Uint32 *sp = (Uint32 *)((Uint8 *)src->pixels + j * src->pitch);
        Uint32 *dp = (Uint32 *)((Uint8 *)dst->pixels + dy * dst->pitch);
        for (int i = 0; i < src->w; i++) {
            int dx = x + i;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 s = sp[i], d = dp[dx];
            double sa = ((s >> 24) & 255) / 255.0, da = ((d >> 24) & 255) / 255.0;
            /* Colours are stored without alpha multiplied in, so the weighted sum is divided by
               the resulting alpha. White with alpha 128 over opaque black: sa is about 0.502, oa
               is 1, and each channel comes to 128. */
            double oa = sa + da * (1 - sa);
            /* Both pixels are fully transparent: the target stays as it is and the division by oa
               below never meets zero. */
            if (oa <= 0) continue;
            Uint32 o = (Uint32)(oa * 255 + 0.5) << 24;
            for (int sh = 0; sh <= 16; sh += 8) {
                double sc = (s >> sh) & 255, dc = (d >> sh) & 255;
                double oc = (sc * sa + dc * da * (1 - sa)) / oa;
                o |= (Uint32)(oc + 0.5) << sh;
            }
            dp[dx] = o;
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
}

/* Box-filter downscale by an integer factor (keeps alpha smooth). */
static SDL_Surface *shrink(SDL_Surface *s, int k) {
    if (!s) return NULL;
    /* Even without scaling the result is a fresh copy, so callers can free the source and the
       result separately. */
    if (k <= 1) {
        SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
        return c;
    }
    int w = s->w / k, h = s->h / k;
    SDL_Surface *d = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_LockSurface(s);
    SDL_LockSurface(d);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            /* Colours are summed weighted by alpha, so clear pixels don't darken the edges. With k
               2, one opaque red pixel and three clear ones: a is 255 and r is 65025, giving alpha
               63 and red still 255. */
            double a = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < k; j++)
                for (int i = 0; i < k; i++) {
                    Uint32 p = ((Uint32 *)((Uint8 *)s->pixels + (y * k + j) * s->pitch))[x * k + i];
                    double pa = (p >> 24) & 255;
                    a += pa;
                    r += pa * ((p >> 16) & 255);
                    g += pa * ((p >> 8) & 255);
                    b += pa * (p & 255);
                }
            Uint32 o = 0;
            /* A wholly clear block stays 0, which also avoids dividing by a zero alpha sum. */
            if (a > 0)
                o = ((Uint32)(a / (k * k)) << 24) | ((Uint32)(r / a) << 16) | ((Uint32)(g / a) << 8) |
                    (Uint32)(b / a);
            ((Uint32 *)((Uint8 *)d->pixels + y * d->pitch))[x] = o;
        }
    SDL_UnlockSurface(s);
    SDL_UnlockSurface(d);
    SDL_SetSurfaceBlendMode(d, SDL_BLENDMODE_BLEND);
    return d;
}

static void put(SDL_Surface *dst, const char *rel, int x, int y) {
    SDL_Surface *s = load(rel);
    blit(s, dst, x, y);
    SDL_FreeSurface(s);
}

static void save(SDL_Surface *s, const char *name) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", g_out, name);
    IMG_SavePNG(s, path);
    printf("sheet %s (%dx%d)\n", path, s->w, s->h);
}

/* Recursively convert every svg to a png (path separators -> "__"). */
static void walk(const char *rel) {
    char dir[1024];
    snprintf(dir, sizeof dir, "%s/%s", g_root, rel);
    DIR *d = opendir(dir);
    if (!d) return;
    struct dirent *e;
    while ((e = readdir(d))) {
        /* Skips . and .., which would lead the recursion back into itself, along with hidden
           files. */
        if (e->d_name[0] == '.') continue;
        char sub[1024];
        snprintf(sub, sizeof sub, "%s%s%s", rel, rel[0] ? "/" : "", e->d_name);
        char full[1200];
        snprintf(full, sizeof full, "%s/%s", g_root, sub);
        struct stat st;
        stat(full, &st);
        if (S_ISDIR(st.st_mode)) {
            walk(sub);
            continue;
        }
        size_t n = strlen(sub);
        if (n < 5 || strcmp(sub + n - 4, ".svg")) continue;
        /* Added before the load, so the byte total includes pictures that fail to load while
           g_count doesn't. */
        g_bytes += st.st_size;
        /* load appends .svg itself, so the ending is cut off first. */
        sub[n - 4] = 0;
        SDL_Surface *s = load(sub);
        if (!s) continue;
        g_count++;
        /* The output folder is flat: each slash becomes one underscore, so spa/tool_soap is
           written as png/spa_tool_soap.png. */
        char flat[1024];
        snprintf(flat, sizeof flat, "%s", sub);
        for (char *p = flat; *p; p++)
            if (*p == '/') *p = '_';
        char out[1200];
        snprintf(out, sizeof out, "%s/png/%s.png", g_out, flat);
        IMG_SavePNG(s, out);
        SDL_FreeSurface(s);
    }
    closedir(d);
}

/* A girl's own hair (style N in colour N): its back under her dress-up picture, its front
 * over her face and under the crown, as the scenes layer them. */
static void own_hair(SDL_Surface *c, int girl, const char *part) {
    char b[256];
    snprintf(b, sizeof b, "InGameItemsDressup/Hair/hair_%d_%d_%s", girl, girl, part);
    put(c, b, 0, 0);
}

/* Paints one girl on a full 600 by 1000 canvas, back to front, then halves it into a 300 by 500
   tile at x, y. A k above 0 dresses her in set k, 0 gives her the base outfit and a negative k
   neither. */
static void outfit(SDL_Surface *dst, int girl, int k, int blinkToo, int x, int y) {
    char b[256];
    SDL_Surface *c = sheet(600, 1000);
    SDL_FillRect(c, NULL, SDL_MapRGB(c->format, 0xf4, 0xee, 0xf8));
    own_hair(c, girl, "back");
    snprintf(b, sizeof b, "character_%d_dressup", girl);
    put(c, b, 0, 0);
    if (k > 0) {
        snprintf(b, sizeof b, "InGameItemsDressup/Dress/dress_%d", k);
        put(c, b, 0, 0);
        /* Necklaces are drawn up to number 7, so set 8 goes without one. */
        if (k <= 7) {
            snprintf(b, sizeof b, "InGameItemsDressup/Necklace/necklace_%d", k);
            put(c, b, 0, 0);
        }
        snprintf(b, sizeof b, "InGameItemsDressup/Earing/earing_%d", k);
        /* The same earring picture is used twice, the second time 190 pixels to the right. */
        put(c, b, 0, 0);
        put(c, b, 190, 0);
        /* Front hair goes over dress, necklace and earrings, but must come before the crown or it
           would cover it. */
        own_hair(c, girl, "front");
        snprintf(b, sizeof b, "InGameItemsDressup/Crown/crown_%d", k);
        put(c, b, 0, 0);
    } else {
        if (k == 0) {
            snprintf(b, sizeof b, "dressup/base_outfit_%d", girl);
            put(c, b, 0, 0);
        }
        own_hair(c, girl, "front");
    }
    if (blinkToo) {
        snprintf(b, sizeof b, "character_%d_blink", girl);
        put(c, b, 187, 313);
    }
    SDL_Surface *h = shrink(c, 2);
    blit(h, dst, x, y);
    SDL_FreeSurface(h);
    SDL_FreeSurface(c);
}

static void spa(SDL_Surface *dst, int girl, const char *over, int x, int y) {
    char b[256];
    SDL_Surface *c = sheet(600, 1000);
    SDL_FillRect(c, NULL, SDL_MapRGB(c->format, 0xdc, 0xf0, 0xfa));
    snprintf(b, sizeof b, "character_%d_spa", girl);
    put(c, b, 0, 0);
    if (over) {
        /* The mask is set at its own offset; the other overlays are laid from the canvas corner. */
        if (!strcmp(over, "spa/face_mask"))
            put(c, over, 187, 243);
        else
            put(c, over, 0, 0);
    }
    SDL_Surface *h = shrink(c, 2);
    blit(h, dst, x, y);
    SDL_FreeSurface(h);
    SDL_FreeSurface(c);
}

/* Layers like outfit but keeps full size and cuts out a 330 by 440 window around the head. With k
   0 no base outfit is added, and a k above 7 wears necklace 7 instead of going without. */
static void head_crop(SDL_Surface *dst, int girl, int k, int blinkToo, int x, int y) {
    char b[256];
    SDL_Surface *c = sheet(600, 1000);
    SDL_FillRect(c, NULL, SDL_MapRGB(c->format, 0xf4, 0xee, 0xf8));
    own_hair(c, girl, "back");
    snprintf(b, sizeof b, "character_%d_dressup", girl);
    put(c, b, 0, 0);
    if (k) {
        snprintf(b, sizeof b, "InGameItemsDressup/Dress/dress_%d", k);
        put(c, b, 0, 0);
        snprintf(b, sizeof b, "InGameItemsDressup/Necklace/necklace_%d", k > 7 ? 7 : k);
        put(c, b, 0, 0);
        snprintf(b, sizeof b, "InGameItemsDressup/Earing/earing_%d", k);
        put(c, b, 0, 0);
        put(c, b, 190, 0);
        own_hair(c, girl, "front");
        snprintf(b, sizeof b, "InGameItemsDressup/Crown/crown_%d", k);
        put(c, b, 0, 0);
    } else {
        own_hair(c, girl, "front");
    }
    if (blinkToo) {
        snprintf(b, sizeof b, "character_%d_blink", girl);
        put(c, b, 187, 313);
    }
    SDL_Rect r = {127, 90, 330, 440};
    SDL_Rect to = {x, y, 330, 440};
    SDL_BlitSurface(c, &r, dst, &to);
    SDL_FreeSurface(c);
}

static void pack(const char **names, int n, const char *file, int cell, int cols) {
    /* Rounds up so that a part-filled last row gets its space: 17 pictures in 6 columns give 22 /
       6 = 3 rows. */
    int rows = (n + cols - 1) / cols;
    SDL_Surface *sh = sheet(cols * cell, rows * cell);
    for (int i = 0; i < n; i++) {
        SDL_Surface *s = load(names[i]);
        if (!s) continue;
        /* Finds the smallest whole factor that leaves at least 4 pixels of margin on each side: in
           a 240 cell the limit is 232, so a width of 500 goes past 250 and stops at k 3, 166 wide. */
        int k = 1;
        while (s->w / k > cell - 8 || s->h / k > cell - 8) k++;
        SDL_Surface *h = shrink(s, k);
        int cx = (i % cols) * cell, cy = (i / cols) * cell;
        blit(h, sh, cx + (cell - h->w) / 2, cy + (cell - h->h) / 2);
        SDL_FreeSurface(h);
        SDL_FreeSurface(s);
    }
    save(sh, file);
    SDL_FreeSurface(sh);
}

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s <textures dir> <out dir>\n", argv[0]);
        return 2;
    }
    if (!strcmp(argv[1], "--zoom") && argc == 9) {
        /* --zoom in.png x y w h scale out.png : enlarge a region to inspect it */
        SDL_Init(0);
        SDL_Surface *in = IMG_Load(argv[2]);
        if (!in) return 1;
        int x = atoi(argv[3]), y = atoi(argv[4]), w = atoi(argv[5]), h = atoi(argv[6]), k = atoi(argv[7]);
        SDL_Surface *o = SDL_CreateRGBSurfaceWithFormat(0, w * k, h * k, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect r = {x, y, w, h}, to = {0, 0, w * k, h * k};
        SDL_BlitScaled(in, &r, o, &to);
        IMG_SavePNG(o, argv[8]);
        return 0;
    }
    g_root = argv[1];
    g_out = argv[2];
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    char png[1024];
    snprintf(png, sizeof png, "%s/png", g_out);
    /* Parent first, since mkdir makes one level at a time; both must exist before walk and save
       write. A folder already there is kept. */
    mkdir(g_out, 0755);
    mkdir(png, 0755);
    walk("");
    printf("%d pictures loaded, %ld bytes of svg\n", g_count, g_bytes);

    /* girls: plain, everyday clothes, outfit k, outfit k + blink */
    SDL_Surface *girls = sheet(4 * 300, 3 * 500);
    /* Each girl gets a row of four 300-wide tiles; girl 2 shows no outfit, her base outfit, set 2,
       then set 5 with the blink. */
    for (int g = 1; g <= 3; g++) {
        outfit(girls, g, -1, 0, 0, (g - 1) * 500);
        outfit(girls, g, 0, 0, 300, (g - 1) * 500);
        outfit(girls, g, g, 0, 600, (g - 1) * 500);
        outfit(girls, g, g + 3, 1, 900, (g - 1) * 500);
    }
    save(girls, "sheet_girls.png");
    SDL_FreeSurface(girls);

    SDL_Surface *outfits = sheet(4 * 300, 2 * 500);
    /* Girls take turns while tiles fill rows of four: k 5 is girl 2 at x 0, y 500. */
    for (int k = 1; k <= 8; k++) outfit(outfits, (k - 1) % 3 + 1, k, 0, ((k - 1) % 4) * 300, ((k - 1) / 4) * 500);
    save(outfits, "sheet_outfits.png");
    SDL_FreeSurface(outfits);

    SDL_Surface *faces = sheet(4 * 330, 3 * 440);
    for (int g = 1; g <= 3; g++) {
        head_crop(faces, g, 0, 0, 0, (g - 1) * 440);
        head_crop(faces, g, 0, 1, 330, (g - 1) * 440);
        head_crop(faces, g, g, 0, 660, (g - 1) * 440);
        head_crop(faces, g, g + 4, 0, 990, (g - 1) * 440);
    }
    save(faces, "sheet_faces.png");
    SDL_FreeSurface(faces);

    static const char *overs[8] = {NULL, "spa/soap_suds", "spa/water_drops", "spa/shampoo_lather",
                                   "spa/shampoo_on_head", "spa/face_mask", "girl_1_soap_bubble",
                                   "girl_2_soap_bubble"};
    for (int g = 1; g <= 3; g++) {
        SDL_Surface *sp = sheet(4 * 300, 2 * 500);
        for (int i = 0; i < 8; i++) spa(sp, g, overs[i], (i % 4) * 300, (i / 4) * 500);
        char name[64];
        snprintf(name, sizeof name, "sheet_spa_%d.png", g);
        save(sp, name);
        SDL_FreeSurface(sp);
    }

    /* wardrobe thumbnails on their grid cell */
    SDL_Surface *grid = sheet(8 * 210, 4 * 210);
    static const char *cats[4] = {"Dress/dress", "Crown/crown", "Earing/earing", "Necklace/necklace"};
    /* Each category is a row; necklaces stop at 7, so the last place in their row stays empty. */
    for (int c = 0; c < 4; c++)
        for (int k = 1; k <= (c == 3 ? 7 : 8); k++) {
            char b[256];
            put(grid, "ui/cell", (k - 1) * 210 + 5, c * 210 + 5);
            snprintf(b, sizeof b, "GridItemsDressup/%s_%d_grid", cats[c], k);
            put(grid, b, (k - 1) * 210 + 15, c * 210 + 15);
        }
    save(grid, "sheet_wardrobe.png");
    SDL_FreeSurface(grid);

    static const char *ui[] = {
        "ui/title", "ui/cloud_1", "ui/cloud_2", "ui/deco_star", "ui/deco_heart", "ui/deco_flower",
        "ui/end_frame", "ui/panel", "ui/button_play", "ui/button_ok", "ui/button_yes", "ui/button_no",
        "ui/button_later", "ui/button_rate", "ui/button_policy", "ui/button_back", "ui/button_replay_big",
        "ui/stars", "ui/quit_door", "ui/cell", "ui/cat_dress", "ui/cat_crown", "ui/cat_earing",
        "ui/cat_necklace", "ui/pedestal", "sprites/button_menu", "sprites/button_home",
        "sprites/button_replay", "sprites/button_sound", "sprites/button_sound_off", "ui/icon",
        "ui/sparkle", "ui/hand", "ui/arrow_right", "ui/arrow_left"};
    pack(ui, sizeof ui / sizeof *ui, "sheet_ui.png", 240, 7);

    static const char *tools[] = {
        "spa/tool_soap", "spa/tool_shower", "spa/tool_shower_water", "spa/tool_brush", "spa/tool_towel",
        "spa/tool_shampoo", "spa/tool_shampoo_label", "spa/tool_shampoo_drop", "spa/progress_frame",
        "spa/progress_fill", "spa/buttons_bg", "sprites/button_soap", "sprites/button_shower",
        "sprites/button_mask", "sprites/button_towel", "sprites/button_shampoo", "spa/face_mask"};
    pack(tools, sizeof tools / sizeof *tools, "sheet_spa_tools.png", 280, 6);

    SDL_Surface *bgs = sheet(2 * 960, 2 * 540);
    static const char *bgn[4] = {"bg/main_menu", "bg/character_select", "bg/spa", "bg/dressup"};
    for (int i = 0; i < 4; i++) {
        SDL_Surface *s = load(bgn[i]);
        /* Halved, a 1920 by 1080 background fills exactly one quarter; a missing one passes
           through as NULL and leaves its quarter plain. */
        SDL_Surface *h = shrink(s, 2);
        blit(h, bgs, (i % 2) * 960, (i / 2) * 540);
        SDL_FreeSurface(h);
        SDL_FreeSurface(s);
    }
    save(bgs, "sheet_backgrounds.png");
    SDL_FreeSurface(bgs);

    printf("%d failures\n", g_fail);
    IMG_Quit();
    SDL_Quit();
    /* Any failed load, in the scan or in a sheet, makes the exit status 1, so a calling script can
       notice. */
    return g_fail ? 1 : 0;
}
