<?xml version="1.0" encoding="UTF-8"?>
<!-- What the importers of annotated PHP classes share over the syntax-tree XML of one source: the
     file's namespace and use imports, class names resolved as PHP resolves them in the file, the
     scalar values of annotation keys, the declared type of a property, the parent of every
     class, and the source line of an element. Included by each framework's stylesheet of PHP sources. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">

  <xsl:variable name="namespace" select="string((//namespace-current)[last()]/@namespace)"/>
  <xsl:variable name="aliases" select="//namespace-alias[not(@type) or @type = '']"/>

  <!-- Every class the file declares, with its parent's full name when it extends another. -->
  <xsl:template name="class-declarations">
    <xsl:for-each select="//class">
      <xsl:variable name="after-extends" select="substring-after(normalize-space(@content-before), ' extends ')"/>
      <class-declaration name="{concat($namespace, substring('\', 1, number($namespace != '')), @name)}">
        <xsl:if test="$after-extends != ''">
          <xsl:attribute name="extends">
            <xsl:call-template name="resolve">
              <xsl:with-param name="name" select="concat(substring-before(concat($after-extends, ' '), ' '), '')"/>
            </xsl:call-template>
          </xsl:attribute>
        </xsl:if>
      </class-declaration>
    </xsl:for-each>
  </xsl:template>

  <!-- A class name as PHP resolves it in this file; a quoted name with a namespace is a full name,
       as Doctrine reads it. -->
  <xsl:template name="resolve">
    <xsl:param name="name"/>
    <xsl:param name="quoted" select="false()"/>
    <xsl:variable name="plain">
      <xsl:choose>
        <xsl:when test="substring($name, string-length($name) - 6) = '::class'">
          <xsl:value-of select="substring($name, 1, string-length($name) - 7)"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="first">
      <xsl:choose>
        <xsl:when test="contains($plain, '\')"><xsl:value-of select="substring-before($plain, '\')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$plain"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="alias" select="$aliases[@alias = $first or ((not(@alias) or @alias = '')
        and (@namespace = $first or substring(@namespace, string-length(@namespace) - string-length($first)) = concat('\', $first)))][1]"/>
    <xsl:variable name="lower-plain" select="translate($plain, 'ELFSTAIC', 'elfstaic')"/>
    <xsl:choose>
      <!-- self and static: the class the name stands in. -->
      <xsl:when test="($lower-plain = 'self' or $lower-plain = 'static') and ancestor-or-self::class">
        <xsl:value-of select="concat($namespace, substring('\', 1, number($namespace != '')), ancestor-or-self::class[1]/@name)"/>
      </xsl:when>
      <xsl:when test="starts-with($plain, '\')"><xsl:value-of select="substring($plain, 2)"/></xsl:when>
      <xsl:when test="$quoted and contains($plain, '\')"><xsl:value-of select="$plain"/></xsl:when>
      <xsl:when test="$alias"><xsl:value-of select="concat($alias/@namespace, substring-after($plain, $first))"/></xsl:when>
      <xsl:when test="$namespace != ''"><xsl:value-of select="concat($namespace, '\', $plain)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$plain"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The value of a key of an annotation (the given node), or its first plain value. -->
  <xsl:template name="value">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:value-of select="$of/annotation-key-value[@name = $key]/annotation-value/@value"/>
  </xsl:template>

  <!-- The mapping annotations whose first plain value is their first constructor parameter (both a
       doc-block annotation and a PHP 8 attribute pass it so): ANNOTATION:KEY between bars. -->
  <xsl:variable name="first-parameters"
                select="concat('|Doctrine\ORM\Mapping\Table:name|Doctrine\ORM\Mapping\Column:name|Doctrine\ORM\Mapping\Entity:repositoryClass',
                               '|Doctrine\ORM\Mapping\JoinColumn:name|Doctrine\ORM\Mapping\InverseJoinColumn:name|Doctrine\ORM\Mapping\ManyToOne:targetEntity',
                               '|Doctrine\ORM\Mapping\OneToOne:mappedBy|Doctrine\ORM\Mapping\OneToMany:mappedBy|Doctrine\ORM\Mapping\ManyToMany:targetEntity',
                               '|Doctrine\ORM\Mapping\Embedded:class|Doctrine\ORM\Mapping\UniqueConstraint:name|Doctrine\ORM\Mapping\DiscriminatorColumn:name',
                               '|Doctrine\ORM\Mapping\JoinTable:name|')"/>

  <!-- Copies a key's scalar value as an attribute. -->
  <xsl:template name="attribute">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:param name="name" select="$key"/>
    <xsl:variable name="value" select="$of/annotation-key-value[@name = $key]/annotation-value
                                       | $of[not(annotation-key-value[@name = $key])]
                                            [contains($first-parameters, concat('|', @full-name, ':', $key, '|'))]/annotation-value[1]"/>
    <xsl:if test="$value">
      <xsl:attribute name="{$name}"><xsl:value-of select="$value/@value"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template name="class-attribute">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:param name="name"/>
    <xsl:variable name="value" select="$of/annotation-key-value[@name = $key]/annotation-value
                                       | $of[not(annotation-key-value[@name = $key])]
                                            [contains($first-parameters, concat('|', @full-name, ':', $key, '|'))]/annotation-value[1]"/>
    <xsl:if test="$value">
      <xsl:attribute name="{$name}">
        <xsl:call-template name="resolve">
          <xsl:with-param name="name" select="string($value/@value)"/>
          <xsl:with-param name="quoted" select="boolean($value/@encapsuler)"/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:call-template name="written-attribute">
        <xsl:with-param name="of" select="$of"/>
        <xsl:with-param name="value" select="$value"/>
        <xsl:with-param name="name" select="$name"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Doctrine's doc-block parser takes a qualified X\Y::class that names no class below the
       file's namespace (and whose X is no import) as the full name X\Y; a PHP 8 attribute resolves
       it in the namespace, as PHP does. For a doc-block, attribute NAME-written holds X\Y: the
       merged pieces choose it when they know no class of the resolved name but one of that name. -->
  <xsl:template name="written-attribute">
    <xsl:param name="of"/>
    <xsl:param name="value"/>
    <xsl:param name="name"/>
    <xsl:variable name="text" select="string($value/@value)"/>
    <xsl:variable name="plain" select="substring($text, 1, string-length($text) - 7)"/>
    <xsl:variable name="first" select="substring-before($plain, '\')"/>
    <xsl:if test="starts-with(normalize-space($of/@original-content), '@') and not($value/@encapsuler)
                  and substring($text, string-length($text) - 6) = '::class' and contains($plain, '\')
                  and not(starts-with($plain, '\')) and $namespace != ''
                  and not($aliases[@alias = $first or ((not(@alias) or @alias = '')
                          and (@namespace = $first or substring(@namespace, string-length(@namespace) - string-length($first)) = concat('\', $first)))])">
      <xsl:attribute name="{$name}-written"><xsl:value-of select="$plain"/></xsl:attribute>
    </xsl:if>
  </xsl:template>

  <xsl:template name="last-word">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, ' ')">
        <xsl:call-template name="last-word">
          <xsl:with-param name="text" select="substring-after($text, ' ')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The declared PHP type of a property, without "?" or "|null" (PHP reads T|null as ?T); empty
       when it has none. -->
  <xsl:template name="property-type">
    <xsl:variable name="last">
      <xsl:call-template name="last-word">
        <xsl:with-param name="text" select="normalize-space(substring-before(@content-before, concat('$', @name)))"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="word">
      <xsl:choose>
        <xsl:when test="substring($last, string-length($last) - 4) = '|null' and not(contains(substring($last, 1, string-length($last) - 5), '|'))">
          <xsl:value-of select="substring($last, 1, string-length($last) - 5)"/>
        </xsl:when>
        <xsl:when test="starts-with($last, 'null|') and not(contains(substring($last, 6), '|'))"><xsl:value-of select="substring($last, 6)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$last"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:if test="not($word = 'public' or $word = 'protected' or $word = 'private' or $word = 'static' or $word = 'readonly' or $word = 'var' or $word = '')">
      <xsl:value-of select="translate($word, '?', '')"/>
    </xsl:if>
  </xsl:template>

  <!-- The line on which the current element (a class or a member) starts, after its doc block:
       1 and the line breaks of the source text before it. The tree keeps that text whole: the
       elements before it (an annotation by its original text), the opening text of the elements
       around it, and its own annotations, which stand before it in the source. An element's own
       text is what is written back to the source: the facts kept beside it (a function's
       parameters, a variable's assignment) repeat part of it. -->
  <xsl:template name="line">
    <xsl:variable name="id" select="generate-id()"/>
    <xsl:variable name="at">
      <xsl:for-each select="$breaks[1]"><xsl:value-of select="key('breaks', $id)/@at"/></xsl:for-each>
    </xsl:variable>
    <!-- Every element before it in document order, the elements around it whole. -->
    <xsl:variable name="before">
      <xsl:choose>
        <xsl:when test="string($at) != ''">
          <xsl:value-of select="count(preceding::new-line[@content = '&#10;'][not(@*[2])][not(ancestor::annotation)])
                                + sum($breaks[@at &lt; $at]/@text)"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:variable name="each">
            <xsl:for-each select="preceding::*[not(ancestor::annotation)] | ancestor::*">
              <n><xsl:call-template name="breaks"/></n>
            </xsl:for-each>
          </xsl:variable>
          <xsl:value-of select="sum(exsl:node-set($each)/n)"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- Less what closes the elements around it, and with its own annotations. -->
    <xsl:variable name="around">
      <xsl:for-each select="ancestor::*">
        <xsl:variable name="rest" select="concat(@content[not(current()/*)], @group-end, @content-after)"/>
        <n><xsl:value-of select="string-length($rest) - string-length(translate($rest, '&#10;', ''))"/></n>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="own">
      <xsl:for-each select="annotations | annotations/*">
        <n><xsl:call-template name="breaks"/></n>
      </xsl:for-each>
    </xsl:variable>
    <xsl:value-of select="1 + $before - sum(exsl:node-set($around)/n) + sum(exsl:node-set($own)/n)"/>
  </xsl:template>

  <!-- The line breaks of the current element's own text: an annotation's original text, else
       its texts but for the content of one with children, which is not written. -->
  <xsl:template name="breaks">
    <xsl:variable name="text">
      <xsl:choose>
        <xsl:when test="self::annotation"><xsl:value-of select="@original-content"/></xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="concat(@content-before, @content[not(current()/*)], @group-begin, @group-end, @content-after)"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:value-of select="string-length($text) - string-length(translate($text, '&#10;', ''))"/>
  </xsl:template>

  <!-- The line breaks of the classes and variables (whose lines are asked for) and of every
       other element outside annotations whose text breaks lines, in document order (@at). The
       plain line-break elements are left to the lines to count. -->
  <xsl:variable name="breaks-tree">
    <xsl:for-each select="//*[self::class or self::variable or @*[contains(., '&#10;')]]
                              [not(self::new-line and @content = '&#10;' and not(@*[2]))][not(ancestor::annotation)]">
      <n of="{generate-id()}" at="{position()}"><xsl:attribute name="text"><xsl:call-template name="breaks"/></xsl:attribute></n>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="breaks" select="exsl:node-set($breaks-tree)/n"/>
  <xsl:key name="breaks" match="/n" use="@of"/>

</xsl:stylesheet>
